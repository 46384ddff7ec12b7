#pragma once
#include <QString>

// True when this process may create files in folder. A read-only mount, a folder of another user and a
// folder that does not exist count as not writable. Nothing is created to find out.
bool IsFolderWritable(const QString& folder);
