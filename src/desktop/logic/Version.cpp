#include "logic/Version.h"
