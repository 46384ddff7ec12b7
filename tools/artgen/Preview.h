#pragma once

#include <QImage>
#include <QMap>
#include <QString>

namespace art {

// A picture of the finished windows put together from the generated files, to judge the looks at a glance.
QImage composePreview(const QMap<QString, QImage>& pictures);

}  // namespace art
