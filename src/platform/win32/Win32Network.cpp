// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Network.h"

// Winsock before anything that pulls in windows.h.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/Platform.h"
#include "platform/win32/Win32Text.h"

namespace tarnwick::win32 {

namespace {

// Winsock is started once for the whole process, on first use, from
// whichever thread gets there first.
class WinsockSession {
public:
    WinsockSession()
    {
        WSADATA data{};
        startError_ = WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockSession()
    {
        if (startError_ == 0)
            WSACleanup();
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    int startError() const { return startError_; }

private:
    int startError_ = 0;
};

class AddressList {
public:
    AddressList() = default;
    ~AddressList()
    {
        if (list_)
            FreeAddrInfoW(list_);
    }
    AddressList(const AddressList&) = delete;
    AddressList& operator=(const AddressList&) = delete;
    ADDRINFOW** put() { return &list_; }
    const ADDRINFOW* get() const { return list_; }

private:
    ADDRINFOW* list_ = nullptr;
};

}  // namespace

std::string canonicalHostName(const std::string& host)
{
    static const WinsockSession session;
    if (session.startError() != 0)
        throw PlatformError(systemErrorText(static_cast<DWORD>(session.startError())));

    ADDRINFOW hints{};
    hints.ai_flags = AI_CANONNAME;
    // The update check connects over IPv4: a host that has only other
    // addresses is as good as unknown to it.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    AddressList addresses;
    const int error = GetAddrInfoW(toWide(host).c_str(), nullptr, &hints, addresses.put());
    if (error != 0)
        // The getaddrinfo codes are Winsock error codes; gai_strerror on
        // Windows is exactly this lookup.
        throw PlatformError(systemErrorText(static_cast<DWORD>(error)));
    // The resolver names the host only in the first entry. No name there is
    // no answer, never the name we asked for: the caller compares it with
    // the name it trusts.
    const ADDRINFOW* first = addresses.get();
    if (!first || !first->ai_canonname)
        return {};
    return toUtf8(first->ai_canonname);
}

}  // namespace tarnwick::win32
