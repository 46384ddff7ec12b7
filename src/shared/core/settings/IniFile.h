#pragma once
#include <QString>

// Profile-file (ini) values, one per call; nothing is cached, so both programs see each other's writes at
// once. Files are GBK bytes with CR LF lines and no byte-order mark; callers give and get QString. Section
// and key names match without regard to case, the first match wins; a read of a missing file, section or key
// gives "". A value is cut to 2047 bytes and loses one pair of matching quotes. A write replaces the key's
// line in place, or adds it at the end of its section (new sections at the end of the file), through a
// temporary file renamed over the old one while a cross-process lock is held. A write the system refuses
// throws NimboError("Unable to write to <path>"), or NimboError("磁盘空间不足，未能保存 <path>") when the
// disk is full; the file then stays as it was. Line breaks in a written name or value are stored as blanks,
// so a value can never add lines of its own.
QString ReadIniValue(const QString& section, const QString& key, const QString& filePath);
void WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& filePath);

// The side file whose lock every writer of filePath holds for the whole read-modify-write.
QString IniLockPath(const QString& filePath);

// The same on GetAppPath() + "config.ini".
QString ReadConfig(const QString& section, const QString& key);
void WriteConfig(const QString& section, const QString& key, const QString& value);

// GBK conversion at the edges (config.ini, Search.db, manifests, command lines).
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);
