#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// The page a browser window shows: the current entry of its selected tab. The title is often empty: the
// browser writes an entry when the page commits, before the page has told its title.
struct ShownPage {
    QString url;
    QString title;
    friend bool operator==(const ShownPage& a, const ShownPage& b)
    {
        return a.url == b.url && a.title == b.title;
    }
};

struct SessionRead {
    std::vector<ShownPage> shown;  // one per open window, in the order the file first names the windows
    QString error;                 // why nothing could be read; "" when the file was read
    bool ok() const { return error.isEmpty(); }
};

// A Chromium-family session file (Sessions/Session_*): a header, then commands that each change the state
// of the windows and tabs. They are replayed once, front to back, and the pages the open windows show are
// what remains. A command cut short at the end (the browser is writing) ends the replay; a command whose
// content does not fit its size is skipped.
SessionRead ParseChromiumSession(const QByteArray& bytes);
