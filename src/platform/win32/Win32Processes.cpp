// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Processes.h"

#include "platform/win32/Win32Com.h"

#include <mutex>

#include <oleauto.h>
#include <tlhelp32.h>
#include <wbemidl.h>

namespace tarnwick::win32 {

namespace {

// A BSTR that frees itself.
class Bstr {
public:
    explicit Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size())))
    {
        if (!text_)
            throw PlatformError("out of memory");
    }
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return text_; }

private:
    BSTR text_;
};

// The namespace that the "winmgmts:" moniker binds to by default.
ComPtr<IWbemServices> connectToWmi()
{
    ComPtr<IWbemLocator> locator;
    HRESULT result = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                      reinterpret_cast<void**>(locator.put()));
    if (FAILED(result))
        throwComFailure("creating the WMI locator", result);
    ComPtr<IWbemServices> services;
    result = locator->ConnectServer(Bstr(L"ROOT\\CIMV2").get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                    services.put());
    if (FAILED(result))
        throwComFailure("connecting to WMI", result);
    // WMI wants to impersonate the caller; without this the default
    // identify level can make process queries fail.
    result = CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    if (FAILED(result) && result != E_NOINTERFACE)
        throwComFailure("setting the WMI security", result);
    return services;
}

std::string nameOf(IWbemClassObject& row)
{
    VARIANT value;
    VariantInit(&value);
    std::string name;
    if (SUCCEEDED(row.Get(L"Name", 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR && value.bstrVal)
        name = toUtf8(value.bstrVal, SysStringLen(value.bstrVal));
    VariantClear(&value);
    return name;
}

class SnapshotHandle {
public:
    explicit SnapshotHandle(HANDLE handle) : handle_(handle) {}
    ~SnapshotHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    SnapshotHandle(const SnapshotHandle&) = delete;
    SnapshotHandle& operator=(const SnapshotHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

std::vector<std::string> processNamesById(std::uint32_t pid)
{
    // Every clock's visibility worker may ask at the same moment. Under
    // Wine the program once crashed while two clocks' workers queried WMI
    // together; one query at a time costs nothing at this rate (only for
    // windows that exactly cover a monitor, every 1.5 s at most).
    static std::mutex oneQueryAtATime;
    const std::lock_guard<std::mutex> lock(oneQueryAtATime);
    ensureComInitialized();
    const ComPtr<IWbemServices> services = connectToWmi();
    const std::wstring query = L"Select Name from win32_process where ProcessId = " + std::to_wstring(pid);
    ComPtr<IEnumWbemClassObject> rows;
    HRESULT result = services->ExecQuery(Bstr(L"WQL").get(), Bstr(query).get(),
                                         WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, rows.put());
    if (FAILED(result))
        throwComFailure("the WMI process query", result);

    std::vector<std::string> names;
    for (;;) {
        ComPtr<IWbemClassObject> row;
        ULONG returned = 0;
        result = rows->Next(static_cast<LONG>(WBEM_INFINITE), 1, row.put(), &returned);
        if (FAILED(result))
            throwComFailure("reading the WMI process query", result);
        if (returned == 0)
            break;
        names.push_back(nameOf(*row.get()));
    }
    return names;
}

void visitProcessNames(const std::function<Visit(const std::string&)>& visitor)
{
    const SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE)
        throw PlatformError(systemErrorText(GetLastError()));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (visitor(toUtf8(entry.szExeFile)) == Visit::Stop)
            return;
    }
}

}  // namespace tarnwick::win32
