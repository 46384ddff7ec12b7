#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include "platform/AccessiblePage.h"

#include <UIAutomation.h>
#include <windows.h>

// UI Automation: the browser's window holds the shown tab's document element (Chrome, Edge and Firefox
// alike), whose name is the page title and whose value is its address. The calls go to the browser's
// process and may take long, so they run on a pool thread and the answer is posted back.

namespace platform {

namespace {

struct Page {
    QString title;
    QString url;
};

template <typename T>
struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p)
            p->Release();
    }
};

QString Text(BSTR text)
{
    const QString result = text ? QString::fromWCharArray(text, int(SysStringLen(text))) : QString();
    SysFreeString(text);
    return result;
}

Page ReadPage(HWND window)
{
    Page page;
    Released<IUIAutomation> automation;
    if (FAILED(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IUIAutomation), reinterpret_cast<void**>(&automation.p))))
        return page;
    Released<IUIAutomationElement> root;
    if (FAILED(automation.p->ElementFromHandle(window, &root.p)) || !root.p)
        return page;
    VARIANT documentType;
    documentType.vt = VT_I4;
    documentType.lVal = UIA_DocumentControlTypeId;
    Released<IUIAutomationCondition> isDocument;
    if (FAILED(automation.p->CreatePropertyCondition(UIA_ControlTypePropertyId, documentType, &isDocument.p)))
        return page;
    // The shown tab's document is the first one on screen; hidden tabs' documents are off screen.
    Released<IUIAutomationElementArray> documents;
    if (FAILED(root.p->FindAll(TreeScope_Descendants, isDocument.p, &documents.p)) || !documents.p)
        return page;
    int count = 0;
    documents.p->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        Released<IUIAutomationElement> document;
        if (FAILED(documents.p->GetElement(i, &document.p)))
            continue;
        BOOL offscreen = TRUE;
        document.p->get_CurrentIsOffscreen(&offscreen);
        if (offscreen)
            continue;
        BSTR name = nullptr;
        document.p->get_CurrentName(&name);
        page.title = Text(name);
        Released<IUIAutomationValuePattern> value;
        if (SUCCEEDED(document.p->GetCurrentPatternAs(UIA_ValuePatternId, __uuidof(IUIAutomationValuePattern),
                                                      reinterpret_cast<void**>(&value.p))) &&
            value.p) {
            BSTR url = nullptr;
            value.p->get_CurrentValue(&url);
            page.url = Text(url);
        }
        break;
    }
    return page;
}

}  // namespace

struct AccessiblePageReader::State {
    quint64 question = 0;
};

AccessiblePageReader::AccessiblePageReader(QObject* parent)
    : QObject(parent), state_(std::make_unique<State>())
{
}

bool AccessiblePageReader::readsChromiumFamily()
{
    return true;
}

AccessiblePageReader::~AccessiblePageReader() = default;

void AccessiblePageReader::ask(quint64 window, qint64, const QString&)
{
    const quint64 question = ++state_->question;
    QPointer<AccessiblePageReader> self(this);
    QThreadPool::globalInstance()->start([self, window, question] {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        const Page page = ReadPage(reinterpret_cast<HWND>(static_cast<quintptr>(window)));
        if (SUCCEEDED(com))
            CoUninitialize();
        if (page.title.isEmpty() && page.url.isEmpty())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, window, question, page] {
                if (self && self->state_->question == question)
                    emit self->pageRead(window, page.title, page.url);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace platform
