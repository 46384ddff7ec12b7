#include "platform/AccessiblePage.h"

// No accessibility interface is read here: no page is ever read.

namespace platform {

struct AccessiblePageReader::State {};

AccessiblePageReader::AccessiblePageReader(QObject* parent) : QObject(parent) {}

bool AccessiblePageReader::readsChromiumFamily()
{
    return false;
}

AccessiblePageReader::~AccessiblePageReader() = default;

void AccessiblePageReader::ask(quint64, qint64, const QString&) {}

}  // namespace platform
