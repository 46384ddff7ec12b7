#pragma once
#include <QString>

// Full path of the running executable as the operating system reports it, without asking
// QCoreApplication (the single-instance check runs before the application object exists).
// Empty when the system cannot tell.
QString ExecutableFilePath();
