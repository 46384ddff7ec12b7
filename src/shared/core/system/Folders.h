#pragma once
#include <QString>

// Creates the folder (one level) when missing; a failure is ignored, the next file operation in it fails
// instead.
void EnsureFolder(const QString& path);
