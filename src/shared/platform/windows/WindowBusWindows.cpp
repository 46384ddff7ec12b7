
#include "platform/Platform.h"
#include "platform/common/WindowBusFrame.h"

#include <windows.h>

#include <optional>
#include <string>

// Every endpoint is a hidden top-level window of our own class, titled as the window it stands for, so the
// other program finds it with FindWindowEx. Messages without payload are posted (never waiting); a payload
// or a question travels as WM_COPYDATA under a short time limit, and the answer comes back to a small reply
// window of the asking thread while it waits.

namespace platform {

namespace {

using detail::BusFrame;
using detail::FrameKind;

constexpr wchar_t EndpointClass[] = L"NimboWindowEndpoint";
constexpr wchar_t ReplyClass[] = L"NimboWindowReply";
constexpr ULONG_PTR CopyDataTag = 0x4E42;  // "NB": a frame of ours
constexpr UINT PayloadPostTimeoutMs = 50;
constexpr UINT AnswerTimeoutMs = 500;

HINSTANCE ModuleHandle()
{
    return GetModuleHandleW(nullptr);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ModuleHandle();
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);  // fails harmlessly when the class exists already
}

std::wstring WideTitle(const QString& title)
{
    return title.toStdWString();
}

// Messages that go as a plain posted message; the rest of the low numbers belong to the system.
bool PostsPlainly(int message)
{
    return message == WM_CLOSE || (message >= WM_USER && message < 0xC000);
}

std::optional<BusFrame> FrameOf(LPARAM lParam)
{
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || data->dwData != CopyDataTag || data->cbData > DWORD(detail::MaxFramePayload + 64))
        return std::nullopt;
    return detail::DecodeFrame(QByteArray(static_cast<const char*>(data->lpData), int(data->cbData)));
}

bool SendFrame(HWND target, HWND from, const BusFrame& frame, UINT timeoutMs)
{
    const QByteArray bytes = detail::EncodeFrame(frame);
    COPYDATASTRUCT data = {CopyDataTag, DWORD(bytes.size()), const_cast<char*>(bytes.constData())};
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                               reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

LRESULT CALLBACK ReplyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        auto* answer = reinterpret_cast<QByteArray*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const auto frame = FrameOf(lParam);
        if (answer && frame && frame->kind == FrameKind::Answer) {
            *answer = frame->payload;
            return TRUE;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool IsEndpointWindow(HWND window)
{
    wchar_t className[64] = {};
    return IsWindow(window) && GetClassNameW(window, className, 64) > 0 &&
           std::wstring(className) == EndpointClass;
}

QString IdOf(HWND window)
{
    return QString::number(reinterpret_cast<quintptr>(window), 16);
}

}  // namespace

struct WindowEndpoint::Impl {
    WindowEndpoint* owner = nullptr;
    HWND window = nullptr;
    std::function<QByteArray(int)> queryHandler;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (impl && message == WM_COPYDATA) {
            const auto frame = FrameOf(lParam);
            if (!frame)
                return FALSE;
            if (frame->kind == FrameKind::Query) {
                BusFrame answer{FrameKind::Answer, frame->message, {}};
                if (impl->queryHandler)
                    answer.payload = impl->queryHandler(frame->message).left(detail::MaxFramePayload);
                SendFrame(reinterpret_cast<HWND>(wParam), window, answer, AnswerTimeoutMs);
            } else if (frame->kind == FrameKind::Post) {
                emit impl->owner->messageReceived(frame->message, frame->payload);
            }
            return TRUE;
        }
        // Our window is only an address: a close request is the other program's message, not an order to
        // destroy it.
        if (impl && PostsPlainly(int(message))) {
            emit impl->owner->messageReceived(int(message), {});
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

WindowEndpoint::WindowEndpoint(const QString& title, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->owner = this;
    RegisterWindowClass(EndpointClass, &Impl::Procedure);
    d->window = CreateWindowExW(WS_EX_TOOLWINDOW, EndpointClass, WideTitle(title).c_str(), WS_POPUP, 0, 0, 0,
                                0, nullptr, nullptr, ModuleHandle(), nullptr);
    if (!d->window)
        return;
    SetWindowLongPtrW(d->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(d.get()));
    // Let a runner at a lower integrity level still reach the main program.
    for (UINT message : {UINT(WM_COPYDATA), UINT(WM_CLOSE), UINT(MsgRefreshTools)})
        ChangeWindowMessageFilterEx(d->window, message, MSGFLT_ALLOW, nullptr);
}

WindowEndpoint::~WindowEndpoint()
{
    if (d->window) {
        SetWindowLongPtrW(d->window, GWLP_USERDATA, 0);
        DestroyWindow(d->window);
    }
}

bool WindowEndpoint::isListening() const
{
    return d->window != nullptr;
}

void WindowEndpoint::setQueryHandler(std::function<QByteArray(int message)> handler)
{
    d->queryHandler = std::move(handler);
}

QString WindowEndpoint::id() const
{
    return d->window ? IdOf(d->window) : QString();
}

namespace {

QList<HWND> EndpointWindows(const QString& title)
{
    const std::wstring wide = WideTitle(title);
    QList<HWND> windows;
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, EndpointClass, wide.c_str())) != nullptr)
        windows << window;
    return windows;
}

}  // namespace

int PostWindowMessage(const QString& title, int message, const QByteArray& payload)
{
    if (payload.size() > detail::MaxFramePayload)
        return 0;
    int delivered = 0;
    for (HWND window : EndpointWindows(title)) {
        const bool taken =
            payload.isEmpty() && PostsPlainly(message)
                ? PostMessageW(window, UINT(message), 0, 0) != 0
                : SendFrame(window, nullptr, {FrameKind::Post, message, payload}, PayloadPostTimeoutMs);
        if (taken)
            ++delivered;
    }
    return delivered;
}

QStringList FindWindowEndpoints(const QString& title)
{
    QStringList ids;
    for (HWND window : EndpointWindows(title))
        ids << IdOf(window);
    return ids;
}

QByteArray QueryWindowEndpoint(const QString& endpointId, int message, int timeoutMs)
{
    bool ok = false;
    const auto target = reinterpret_cast<HWND>(static_cast<quintptr>(endpointId.toULongLong(&ok, 16)));
    if (!ok || !IsEndpointWindow(target))
        return {};
    RegisterWindowClass(ReplyClass, &ReplyProcedure);
    HWND reply =
        CreateWindowExW(0, ReplyClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleHandle(), nullptr);
    if (!reply)
        return {};
    QByteArray answer;
    SetWindowLongPtrW(reply, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
    // Without SMTO_BLOCK this thread takes the answer sent to the reply window while it waits.
    SendFrame(target, reply, {FrameKind::Query, message, {}}, UINT(qMax(0, timeoutMs)));
    SetWindowLongPtrW(reply, GWLP_USERDATA, 0);
    DestroyWindow(reply);
    return answer;
}

}  // namespace platform
