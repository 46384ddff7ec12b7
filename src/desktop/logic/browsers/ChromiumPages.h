#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "logic/browsers/ChromiumSession.h"

// The pages the windows of a running Chromium-family browser show, as its profile files tell.
struct ChromiumPages {
    std::vector<ShownPage> shown;
    QDateTime lastWritten;  // when the newest of the session files read was written; invalid: none read
    QStringList files;      // the session files and histories read: when one changes, the pages may have
};

// Reads the newest session file of every profile of the user data folder. The browser writes a page's
// entry there a few seconds after the page commits, mostly without its title; a page without a title gets
// the one the profile's history has for its address (the history is read from a copy, so the running
// browser's file is never locked; the browser commits it every few seconds).
ChromiumPages ReadChromiumPages(const QString& userDataFolder);

// Whether the session files read at readAt can already hold the page whose title appeared at titleSeen:
// they were written after it, or the browser has had the time it takes to write them.
bool SessionCaughtUp(const QDateTime& lastWritten, const QDateTime& titleSeen, const QDateTime& readAt);
// How long after the title appeared the session files have surely caught up with it.
qint64 SessionWriteDelayMs();

// The address of the page titled pageTitle that a window of the browser shows. A title that shown pages of
// different addresses carry cannot tell them apart: then "", never a guess. A page whose title is not known
// yet is taken only when it is the one page shown at all and the files have caught up with the title.
QString AddressOfShownPage(const ChromiumPages& pages, const QString& pageTitle, bool caughtUp);
