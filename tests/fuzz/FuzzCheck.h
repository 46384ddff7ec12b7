#pragma once
// What every fuzz target shares: a broken property stops the run like a crash, so libFuzzer keeps the input
// and reports it, with the property and the values that broke it.
#include <QByteArray>
#include <QDebug>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            qWarning() << __VA_ARGS__;                                                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// The fuzzer's bytes as Qt sees them.
inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
