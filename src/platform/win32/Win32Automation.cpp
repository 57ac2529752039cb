// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Automation.h"

#include "platform/win32/Win32Com.h"

#include <oleauto.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace tarnwick::win32 {

namespace {

// mingw-w64 ships the UI Automation client's constants but not its
// interfaces. Only the front of each interface is declared here, slot for
// slot as Windows lays them out: the calls this file makes, and stand-ins
// for the slots before them. COM objects are released, never deleted, so
// their interfaces have no destructors to be virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IUIAutomationCondition : IUnknown {};

struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** runtimeId) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, IUIAutomationCondition* condition,
                                                IUIAutomationElement** found) = 0;
    // FindAll ... GetCachedChildren, and the current properties from the
    // process id to the item status: 37 slots.
#define TARNWICK_SLOT(n) virtual HRESULT STDMETHODCALLTYPE unusedElementSlot##n() = 0;
    TARNWICK_SLOT(4) TARNWICK_SLOT(5) TARNWICK_SLOT(6) TARNWICK_SLOT(7) TARNWICK_SLOT(8) TARNWICK_SLOT(9)
    TARNWICK_SLOT(10) TARNWICK_SLOT(11) TARNWICK_SLOT(12) TARNWICK_SLOT(13) TARNWICK_SLOT(14) TARNWICK_SLOT(15)
    TARNWICK_SLOT(16) TARNWICK_SLOT(17) TARNWICK_SLOT(18) TARNWICK_SLOT(19) TARNWICK_SLOT(20) TARNWICK_SLOT(21)
    TARNWICK_SLOT(22) TARNWICK_SLOT(23) TARNWICK_SLOT(24) TARNWICK_SLOT(25) TARNWICK_SLOT(26) TARNWICK_SLOT(27)
    TARNWICK_SLOT(28) TARNWICK_SLOT(29) TARNWICK_SLOT(30) TARNWICK_SLOT(31) TARNWICK_SLOT(32) TARNWICK_SLOT(33)
    TARNWICK_SLOT(34) TARNWICK_SLOT(35) TARNWICK_SLOT(36) TARNWICK_SLOT(37) TARNWICK_SLOT(38) TARNWICK_SLOT(39)
    TARNWICK_SLOT(40)
#undef TARNWICK_SLOT
    virtual HRESULT STDMETHODCALLTYPE get_CurrentBoundingRectangle(RECT* rectangle) = 0;
};

struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement*, IUIAutomationElement*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement** root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, IUIAutomationElement** element) = 0;
    // ElementFromPoint ... CreatePropertyConditionEx without the one below.
#define TARNWICK_SLOT(n) virtual HRESULT STDMETHODCALLTYPE unusedAutomationSlot##n() = 0;
    TARNWICK_SLOT(5) TARNWICK_SLOT(6) TARNWICK_SLOT(7) TARNWICK_SLOT(8) TARNWICK_SLOT(9) TARNWICK_SLOT(10)
    TARNWICK_SLOT(11) TARNWICK_SLOT(12) TARNWICK_SLOT(13) TARNWICK_SLOT(14) TARNWICK_SLOT(15) TARNWICK_SLOT(16)
    TARNWICK_SLOT(17) TARNWICK_SLOT(18) TARNWICK_SLOT(19) TARNWICK_SLOT(20)
#undef TARNWICK_SLOT
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyCondition(int property, VARIANT value,
                                                              IUIAutomationCondition** condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyConditionEx(int, VARIANT, int, IUIAutomationCondition**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndCondition(IUIAutomationCondition*, IUIAutomationCondition*,
                                                         IUIAutomationCondition**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromArray(SAFEARRAY*, IUIAutomationCondition**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromNativeArray(IUIAutomationCondition**, int,
                                                                        IUIAutomationCondition**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateOrCondition(IUIAutomationCondition* one, IUIAutomationCondition* other,
                                                        IUIAutomationCondition** either) = 0;
};
#pragma GCC diagnostic pop

// {ff48dba4-60ef-4201-aa87-54103eef594e}
constexpr CLSID kAutomationClass = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
// {30cbe57d-d9d0-452a-ab13-7ac5ac4825ee}
constexpr IID kAutomationInterface = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

constexpr int kTreeScopeDescendants = 4;
constexpr int kAutomationIdProperty = 30011;
constexpr int kClassNameProperty = 30012;

// The shell answers in milliseconds; one that is busy or hung must not
// hold the program's GUI thread longer than this.
constexpr auto kPatience = std::chrono::seconds(3);

ComPtr<IUIAutomationCondition> textCondition(IUIAutomation& automation, int property, const std::wstring& text)
{
    ComPtr<IUIAutomationCondition> condition;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text.c_str());
    if (value.bstrVal)
        automation.CreatePropertyCondition(property, value, condition.put());
    VariantClear(&value);
    return condition;
}

// An automation id or a class name: Windows has named the clock's element
// either way, and never by a text that depends on the language.
ComPtr<IUIAutomationCondition> nameCondition(IUIAutomation& automation, const std::wstring& name)
{
    ComPtr<IUIAutomationCondition> byId = textCondition(automation, kAutomationIdProperty, name);
    ComPtr<IUIAutomationCondition> byClass = textCondition(automation, kClassNameProperty, name);
    ComPtr<IUIAutomationCondition> either;
    if (byId && byClass)
        automation.CreateOrCondition(byId.get(), byClass.get(), either.put());
    return either;
}

std::optional<Rect> findIn(IUIAutomation& automation, HWND window,
                           const std::vector<ComPtr<IUIAutomationCondition>>& conditions)
{
    ComPtr<IUIAutomationElement> root;
    if (FAILED(automation.ElementFromHandle(window, root.put())) || !root)
        return std::nullopt;
    for (const ComPtr<IUIAutomationCondition>& condition : conditions) {
        ComPtr<IUIAutomationElement> found;
        RECT rect{};
        if (condition && SUCCEEDED(root->FindFirst(kTreeScopeDescendants, condition.get(), found.put())) && found &&
            SUCCEEDED(found->get_CurrentBoundingRectangle(&rect)) && rect.right > rect.left &&
            rect.bottom > rect.top)
            return Rect{rect.left, rect.top, rect.right, rect.bottom};
    }
    return std::nullopt;
}

std::vector<std::optional<Rect>> findOnThisThread(const std::vector<HWND>& windows,
                                                  const std::vector<std::wstring>& names)
{
    std::vector<std::optional<Rect>> found(windows.size());
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return found;
    {
        ComPtr<IUIAutomation> automation;
        if (SUCCEEDED(CoCreateInstance(kAutomationClass, nullptr, CLSCTX_INPROC_SERVER, kAutomationInterface,
                                       reinterpret_cast<void**>(automation.put())))) {
            std::vector<ComPtr<IUIAutomationCondition>> conditions;
            for (const std::wstring& name : names)
                conditions.push_back(nameCondition(*automation.get(), name));
            for (std::size_t i = 0; i < windows.size(); ++i)
                found[i] = findIn(*automation.get(), windows[i], conditions);
        }
    }
    CoUninitialize();
    return found;
}

}  // namespace

std::vector<std::optional<Rect>> findAutomationElements(const std::vector<HWND>& windows,
                                                        const std::vector<std::wstring>& names)
{
    if (windows.empty())
        return {};
    // The worker owns the task and with it the answer, so a worker still
    // waiting on a hung shell when this gives up writes nowhere it must not.
    std::packaged_task<std::vector<std::optional<Rect>>()> task(
        [windows, names] { return findOnThisThread(windows, names); });
    std::future<std::vector<std::optional<Rect>>> answer = task.get_future();
    std::thread(std::move(task)).detach();
    if (answer.wait_for(kPatience) != std::future_status::ready)
        return std::vector<std::optional<Rect>>(windows.size());
    return answer.get();
}

}  // namespace tarnwick::win32
