#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The system's own GBK (code page 936) conversion, used for text that is not plain ASCII.
// Characters GBK cannot hold become "?", as the profile functions of the target systems do;
// bytes that are not GBK decode to "?" as well.
QByteArray EncodeGbk(QStringView text);
QString DecodeGbk(QByteArrayView bytes);
