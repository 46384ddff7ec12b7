#pragma once
#include <QString>
#include <QStringList>

// The runner's one argument: ";"-separated key=value items surl, nwidth, nheight, stitle and sIco, written
// by the main program as "surl=%s;nwidth=%s;nheight=%s;stitle=%s;sIco=%s" and unquoted.

// A start from the main program always carries "surl" in lower case somewhere; anything else is refused.
bool IsRunnerArgument(const QString& argument);

// The items of the argument: split at every ";" and at every blank or control character; blanks before an
// item are skipped; an item opened by a double quote runs to its closing quote (a doubled quote stands for
// one) and loses the quotes; a ";" at the very end adds an empty item.
QStringList SplitArgumentItems(const QString& argument);

// The value of the first item whose name (the text before its first "=") equals key without regard to case:
// everything after that "=". "" when no item names the key.
QString ArgumentValue(const QStringList& items, const QString& key);

struct RunnerArgument {
    QString url;
    QString widthText;
    QString heightText;
    QString title;
    QString icon;
};
RunnerArgument ParseRunnerArgument(const QString& argument);
