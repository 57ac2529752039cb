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
// slot in the order Windows lays them out (UIAutomationClient.idl): a slot
// out of place would call another method. COM objects are released, never
// deleted, so their interfaces have no destructors to be virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IUIAutomationCondition : IUnknown {};

// The vtable position is the contract here: IUnknown fills slots 0 to 2, so SetFocus is slot 3,
// FindFirst slot 5 and get_CurrentBoundingRectangle slot 43. An entry that nothing calls still
// holds its place, so removing or reordering one shifts every later call. Before calling a
// placeholder, give it its real parameters; its position stays as it is.
struct IUIAutomationElement : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** runtimeId) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, IUIAutomationCondition* condition,
                                                IUIAutomationElement** found) = 0;
    // Not called here, so declared without their parameters.
    virtual HRESULT STDMETHODCALLTYPE FindAll() = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPattern() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedParent() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedChildren() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentProcessId() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentName() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentAcceleratorKey() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentAccessKey() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentHasKeyboardFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsKeyboardFocusable() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsEnabled() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentAutomationId() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentClassName() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentHelpText() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentCulture() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsControlElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsContentElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsPassword() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentNativeWindowHandle() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentItemType() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsOffscreen() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentOrientation() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentFrameworkId() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentIsRequiredForForm() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentItemStatus() = 0;
    // The last slot needed from this interface, so the declaration can stop here. The object
    // behind the pointer has more methods, but leaving off the tail moves none of the earlier
    // ones.
    virtual HRESULT STDMETHODCALLTYPE get_CurrentBoundingRectangle(RECT* rectangle) = 0;
};

// The same slot rule holds here: ElementFromHandle is slot 6, CreatePropertyCondition slot 23 and
// CreateOrCondition slot 28. These three are the ones called below; the rest keep the count right.
struct IUIAutomation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(IUIAutomationElement*, IUIAutomationElement*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY*, SAFEARRAY*, BOOL*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement** root) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, IUIAutomationElement** element) = 0;
    // Not called here, so declared without their parameters.
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFalseCondition() = 0;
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

// Tree scopes are bit flags, and this one alone leaves out the starting element. A search from a
// window therefore matches things inside it, never the window's own element.
constexpr int kTreeScopeDescendants = 4;
constexpr int kAutomationIdProperty = 30011;
constexpr int kClassNameProperty = 30012;

// The shell answers in milliseconds; one that is busy or hung must not
// hold the program's GUI thread longer than this.
constexpr auto kPatience = std::chrono::seconds(3);

// Builds a condition that matches elements whose string property equals `text`. The result is null
// when the string cannot be allocated or the condition is not created, so callers must test it.
ComPtr<IUIAutomationCondition> textCondition(IUIAutomation& automation, int property, const std::wstring& text)
{
    ComPtr<IUIAutomationCondition> condition;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text.c_str());
    // SysAllocString returns null when memory runs out. Without this test the condition would be
    // asked for with a null string instead of the name.
    if (value.bstrVal)
        automation.CreatePropertyCondition(property, value, condition.put());
    // The VARIANT owns the BSTR, so clearing it frees the string whether or not the call was made
    // or succeeded. A null string is harmless here.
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
    // Both halves are needed: if either could not be made, the result stays null and findIn passes
    // over this name instead of searching by half of the test.
    if (byId && byClass)
        automation.CreateOrCondition(byId.get(), byClass.get(), either.put());
    return either;
}

// Searches one window for each condition in turn, so the order of the names outranks the order in
// the tree. With names A and B, an A deep in the window wins over a B near its top. Every
// interface obtained here is released on return, before the caller leaves COM.
std::optional<Rect> findIn(IUIAutomation& automation, HWND window,
                           const std::vector<ComPtr<IUIAutomationCondition>>& conditions)
{
    ComPtr<IUIAutomationElement> root;
    if (FAILED(automation.ElementFromHandle(window, root.put())) || !root)
        return std::nullopt;
    for (const ComPtr<IUIAutomationCondition>& condition : conditions) {
        // Declared inside the loop so that each attempt starts with a null pointer and releases
        // its element before the next name is tried.
        ComPtr<IUIAutomationElement> found;
        RECT rect{};
        // FindFirst can succeed and still find nothing, leaving a null pointer, hence the separate
        // test of `found`. An element without area counts as no match: left 10 and right 10 fail
        // `right > left`. The loop then goes on to the next name, not to a second element of the
        // same name.
        if (condition && SUCCEEDED(root->FindFirst(kTreeScopeDescendants, condition.get(), found.put())) && found &&
            SUCCEEDED(found->get_CurrentBoundingRectangle(&rect)) && rect.right > rect.left && rect.bottom > rect.top)
            return Rect{rect.left, rect.top, rect.right, rect.bottom};
    }
    return std::nullopt;
}

// Does the whole search on the calling thread, which must be one that can join the multi-threaded
// apartment. Entry i of the result belongs to windows[i].
std::vector<std::optional<Rect>> findOnThisThread(const std::vector<HWND>& windows,
                                                  const std::vector<std::wstring>& names)
{
    // One empty entry per window from the start, so the early return and a failed CoCreateInstance
    // both give a result of the right length.
    std::vector<std::optional<Rect>> found(windows.size());
    // A failed join must not be balanced by CoUninitialize, so this path returns before reaching
    // it.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return found;
    {
        // The enclosing block ends before CoUninitialize, so the automation object and the
        // conditions are released while the thread is still in COM. Merging the scopes would
        // release them too late.
        ComPtr<IUIAutomation> automation;
        if (SUCCEEDED(CoCreateInstance(kAutomationClass, nullptr, CLSCTX_INPROC_SERVER, kAutomationInterface,
                                       reinterpret_cast<void**>(automation.put())))) {
            // Built once and shared by all windows: two windows and three names need three
            // combined conditions and at most six searches. Null entries may be among them; findIn
            // skips those.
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

// Runs findOnThisThread on a fresh thread and blocks the caller until it answers or kPatience runs
// out. Either way the result has one entry per window, in the same order.
std::vector<std::optional<Rect>> findAutomationElements(const std::vector<HWND>& windows,
                                                        const std::vector<std::wstring>& names)
{
    if (windows.empty())
        return {};
    // The worker owns the task and with it the answer, so a worker still
    // waiting on a hung shell when this gives up writes nowhere it must not.
    std::packaged_task<std::vector<std::optional<Rect>>()> task(
        [windows, names] { return findOnThisThread(windows, names); });
    // Taken before the task is moved into the thread. A future from a packaged_task does not wait
    // in its destructor, as one from std::async would, so giving up really returns at once.
    std::future<std::vector<std::optional<Rect>>> answer = task.get_future();
    std::thread(std::move(task)).detach();
    // The limit covers all windows together, and a timeout drops partial answers: if the first of
    // two windows was found after one second and the second hangs, both entries come back empty.
    if (answer.wait_for(kPatience) != std::future_status::ready)
        return std::vector<std::optional<Rect>>(windows.size());
    // An exception thrown in the worker was stored by the task and is rethrown here, in the
    // caller's thread.
    return answer.get();
}

}  // namespace tarnwick::win32
