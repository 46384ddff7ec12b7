#pragma once
#include <QByteArray>
#include <QString>

// The shipped ini files are kept readable as UTF-8 with any line ends; the programs read GBK with CR LF and
// no byte-order mark. False with a message when a character has no GBK form.
bool Utf8ToGbkCrLf(const QByteArray& utf8, QByteArray& gbk, QString& error);
