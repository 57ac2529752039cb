// SPDX-License-Identifier: MIT
#include "support/FakePlatform.h"

#include "platform/x11/QtLocaleTexts.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>

namespace tarnwick::test {

namespace {

// Answers platform questions from data that a test scripts beforehand, and logs many of the calls
// as text lines the test can read back. Setters, queries and the log share mutex_, which is not
// recursive, so a method calls record() before it takes the lock itself. Visitors, hooks and
// change callbacks run with the lock released, which lets them call back into the same object.
// Window watches, held files and started programs are handed out as separate objects that reach
// back through a captured this, so the FakePlatform has to outlive them.
class FakeKey : public RegistryKey {
public:
    FakeKey(std::vector<RegistryValue> values, std::uint32_t failAt) : values_(std::move(values)), failAt_(failAt) {}
    RegistryEnumResult enumValue(std::uint32_t index) override
    {
        RegistryEnumResult r;
        // Tested before the range check, so a scripted failure also shows past the end. With two
        // values and failAt_ 5, index 2 reports NoMoreItems, but index 5 reports Failed.
        if (index == failAt_) {
            r.status = RegistryEnumResult::Status::Failed;
            r.failure = "The data area passed to a system call is too small.";
        } else if (index >= values_.size()) {
            r.status = RegistryEnumResult::Status::NoMoreItems;
            r.failure = "No more data is available.";
        } else {
            r.status = RegistryEnumResult::Status::Ok;
            r.value = values_[index];
        }
        return r;
    }

private:
    std::vector<RegistryValue> values_;
    std::uint32_t failAt_;
};

}  // namespace

// Replaces everything stored under the key and creates it if needed. An empty list still leaves a
// key that opens, unlike a removed one.
void FakePlatform::setValues(const std::string& key, std::vector<RegistryValue> values)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    keys_[key] = std::move(values);
}

void FakePlatform::setValue(const std::string& key, const std::string& name, RegistryData data)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    auto& values = keys_[key];
    // The name has to match exactly, including case. A match is overwritten in place and keeps its
    // enumeration index; a new name goes to the end.
    auto it = std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) { return v.name == name; });
    if (it != values.end())
        it->data = std::move(data);
    else
        values.push_back({name, std::move(data)});
}

// Drops only the values. A denial or enumeration failure scripted for the same path stays in
// force.
void FakePlatform::removeKey(const std::string& key)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    keys_.erase(key);
}

void FakePlatform::denyKey(const std::string& key)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    denied_.insert(key);
}

// Keeps one failing index per key. A key that is already open carries its own copy of the index,
// so a change here shows only after the next open.
void FakePlatform::failEnumAt(const std::string& key, std::uint32_t index)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    failEnumAt_[key] = index;
}

void FakePlatform::setWindows(std::vector<FakeWindow> windows)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    windows_ = std::move(windows);
}

void FakePlatform::setProcesses(std::vector<std::string> names)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    processes_ = std::move(names);
}

void FakePlatform::failProcessList(int count)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    processListFailures_ = count;
}

void FakePlatform::setProcessName(std::uint32_t pid, std::string name)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    namesById_[pid] = std::move(name);
}

void FakePlatform::setShouldRaise(bool raise)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    shouldRaise_ = raise;
}

void FakePlatform::setCursor(Point p)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    cursor_ = p;
}

void FakePlatform::setShellFails(bool fails)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    shellFails_ = fails;
}

std::vector<std::string> FakePlatform::calls() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

// Counts the logged lines that begin with prefix, as rfind from position 0 can match only there.
// The prefix need not end at a word: "setWindowPos 1" also counts a line starting "setWindowPos
// 10".
int FakePlatform::countCalls(const std::string& prefix) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

void FakePlatform::clearCalls()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void FakePlatform::record(std::string call)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
}

// Returns a copy, so the answer stays valid when setWindows() replaces the list meanwhile. If a
// handle occurs twice, the first entry wins.
FakePlatform::FakeWindow FakePlatform::windowOf(WindowHandle handle) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& w : windows_)
        if (w.handle == handle)
            return w;
    // An unknown handle gets a made-up entry instead of an exception, so title or visibility
    // queries still return something.
    return FakeWindow{handle, false, {}, {}, 0, true};
}

RegistryOpenResult FakePlatform::openCurrentUserKey(const std::string& path)
{
    // Logged before the outcome is known, so refused and missing keys leave a line too.
    record("openKey " + path);
    const std::lock_guard<std::mutex> lock(mutex_);
    // A denial outranks the contents: the path throws whether or not it has values. A missing key
    // is no exception but a null key with a failure text.
    if (denied_.count(path))
        throw PlatformError("Access is denied.");
    const auto it = keys_.find(path);
    if (it == keys_.end())
        return {nullptr, "The system cannot find the file specified."};
    const auto fail = failEnumAt_.find(path);
    // UINT32_MAX stands for "no failure", an index that no list of values here reaches.
    const std::uint32_t failAt = fail == failEnumAt_.end() ? UINT32_MAX : fail->second;
    // The key receives its own copy of the values. Later calls to setValue() or removeKey() do not
    // change what an open key enumerates.
    return {std::make_unique<FakeKey>(it->second, failAt), {}};
}

void FakePlatform::visitTopLevelWindows(const std::function<Visit(WindowHandle)>& visitor)
{
    record("visitTopLevelWindows");
    // The walk runs over a snapshot, so a visitor may query windows, or even replace the list,
    // without a deadlock or an invalid iterator.
    std::vector<FakeWindow> windows;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        windows = windows_;
    }
    for (const auto& w : windows)
        if (visitor(w.handle) == Visit::Stop)
            return;
}

bool FakePlatform::isWindowVisible(WindowHandle window)
{
    return windowOf(window).visible;
}

Rect FakePlatform::windowRect(WindowHandle window)
{
    const FakeWindow w = windowOf(window);
    // Of the window queries here, only this one throws for a vanished window; the others go on
    // answering from its entry.
    if (w.vanished)
        throw PlatformError("Invalid window handle.");
    return w.rect;
}

std::string FakePlatform::windowTitle(WindowHandle window)
{
    return windowOf(window).title;
}

std::uint32_t FakePlatform::windowProcessId(WindowHandle window)
{
    return windowOf(window).pid;
}

namespace {

// Owning this object is the subscription: destroying it runs drop_, which removes the callback
// from windowWatches_.
class FakeWindowChangeWatch : public Platform::WindowChangeWatch {
public:
    explicit FakeWindowChangeWatch(std::function<void()> drop) : drop_(std::move(drop)) {}
    ~FakeWindowChangeWatch() override { drop_(); }

private:
    std::function<void()> drop_;
};

}  // namespace

std::unique_ptr<Platform::WindowChangeWatch> FakePlatform::watchWindowChanges(std::function<void(WindowHandle)> changed)
{
    record("watchWindowChanges");
    const std::lock_guard<std::mutex> lock(mutex_);
    // The counter gives each watch its own id, so dropping one leaves the others registered.
    const int id = nextWindowWatch_++;
    windowWatches_[id] = std::move(changed);
    return std::make_unique<FakeWindowChangeWatch>([this, id] {
        // Runs later, from the watch's destructor, and so takes the lock anew. Destroying a watch
        // while holding mutex_ would deadlock.
        const std::lock_guard<std::mutex> dropLock(mutex_);
        windowWatches_.erase(id);
    });
}

void FakePlatform::announceWindowChange(WindowHandle window)
{
    // Copied first, so that a callback can drop its own watch or add another during the round. A
    // watch dropped in mid-round is still called once more if its turn was yet to come.
    std::vector<std::function<void(WindowHandle)>> watches;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [id, changed] : windowWatches_)
            watches.push_back(changed);
    }
    for (const auto& changed : watches)
        changed(window);
}

int FakePlatform::windowWatches() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(windowWatches_.size());
}

void FakePlatform::visitProcessNames(const std::function<Visit(const std::string&)>& visitor)
{
    record("visitProcessNames");
    std::vector<std::string> names;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Counts down one failure per call: after failProcessList(2) the first two calls throw
        // before any name is visited, and the third delivers the list.
        if (processListFailures_ > 0) {
            --processListFailures_;
            throw PlatformError("process list refused");
        }
        names = processes_;
    }
    for (const auto& n : names)
        if (visitor(n) == Visit::Stop)
            return;
}

Point FakePlatform::cursorPos()
{
    record("cursorPos");
    const std::lock_guard<std::mutex> lock(mutex_);
    return cursor_;
}

void FakePlatform::setWindowPos(std::uintptr_t, int x, int y, int width, int height)
{
    // The window handle is left out of the line, so a test compares only position and size, as in
    // "setWindowPos 10 20 300 40".
    record("setWindowPos " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height));
}

void FakePlatform::keepOutOfTaskLists(std::uintptr_t)
{
    record("keepOutOfTaskLists");
}

bool FakePlatform::isWindowCloaked(WindowHandle window)
{
    return windowOf(window).cloaked;
}

bool FakePlatform::isTaskbarWindow(WindowHandle window)
{
    return windowOf(window).taskbar;
}

bool FakePlatform::isDesktopWindow(WindowHandle window)
{
    return windowOf(window).desktop;
}

std::string FakePlatform::processName(std::uint32_t pid)
{
    record("processName " + std::to_string(pid));
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = namesById_.find(pid);
    // A process id without a scripted name yields an empty string, not an exception.
    return it == namesById_.end() ? std::string() : it->second;
}

bool FakePlatform::shouldRaiseWindow(std::uintptr_t)
{
    record("shouldRaiseWindow");
    const std::lock_guard<std::mutex> lock(mutex_);
    return shouldRaise_;
}

void FakePlatform::sendClockPanelKeys()
{
    record("sendClockPanelKeys");
}

void FakePlatform::setTaskbars(std::vector<Taskbar> taskbars)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    taskbars_ = std::move(taskbars);
}

std::vector<Platform::Taskbar> FakePlatform::taskbars()
{
    record("taskbars");
    const std::lock_guard<std::mutex> lock(mutex_);
    return taskbars_;
}

void FakePlatform::setPrimaryMonitor(std::optional<Rect> monitor)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    primaryMonitor_ = monitor;
}

std::optional<Rect> FakePlatform::primaryMonitor()
{
    record("primaryMonitor");
    const std::lock_guard<std::mutex> lock(mutex_);
    return primaryMonitor_;
}

bool FakePlatform::isTaskbarChange(std::string_view eventType, const void* message)
{
    // The message is only tested for null and never read, so a test can pass the address of
    // anything.
    return eventType == "test_taskbar_change" && message;
}

bool FakePlatform::isDisplayChange(std::string_view eventType, const void* message)
{
    return eventType == "test_display_change" && message;
}

void FakePlatform::sendWorkAreaChange(std::uintptr_t nativeWindow)
{
    record("sendWorkAreaChange " + std::to_string(nativeWindow));
}

void FakePlatform::shellOpen(const std::string& target)
{
    record("shellOpen " + target);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (shellFails_)
        throw PlatformError("The system cannot find the file specified.");
}

std::string FakePlatform::changeStartupBehaviour()
{
    record("changeStartupBehaviour");
    const std::lock_guard<std::mutex> lock(mutex_);
    // Shares its switch with shellOpen(): setShellFails(true) makes both throw, after the call was
    // logged.
    if (shellFails_)
        throw PlatformError("The system cannot find the file specified.");
    return "startup behaviour changed";
}

bool FakePlatform::startDetached(const std::string& program, const std::string& argument)
{
    record("startDetached " + program + " " + argument);
    const std::lock_guard<std::mutex> lock(mutex_);
    // startFails_ also governs startProgram(), which reports the failure as a null pointer instead
    // of false.
    return !startFails_;
}

namespace {

// Reads the real file; records when it is let go.
class FakeHeldFile final : public HeldFile {
public:
    FakeHeldFile(std::string path, std::function<void(std::string)> record)
        : path_(std::move(path)), record_(std::move(record))
    {
    }
    ~FakeHeldFile() override { record_("releaseFile " + path_); }
    // Not copyable, as the destructor of a copy would log a second release of the same file.
    FakeHeldFile(const FakeHeldFile&) = delete;
    FakeHeldFile& operator=(const FakeHeldFile&) = delete;

    void readInPieces(const std::function<void(const std::uint8_t*, std::size_t)>& take) override
    {
        record_("readHeldFile " + path_);
        // Opened anew on each call, so reading starts at the beginning and sees what the path
        // holds now, not what it held when holdFile() ran.
        std::ifstream in(path_, std::ios::binary);
        if (!in)
            throw PlatformError("cannot read " + path_);
        std::vector<char> buffer(1 << 16);
        // The last, short read sets the stream's fail state but still leaves bytes, hence the
        // gcount() test. A file of 150000 bytes arrives as 65536, 65536 and 18928; an empty one
        // never calls take.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            take(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(in.gcount()));
    }

private:
    std::string path_;
    std::function<void(std::string)> record_;
};

}  // namespace

// Ends with its scripted code, or waits until interrupted (or ended by the
// test). Records when it is waited for and how the wait ended.
struct FakePlatform::ProgramState {
    // Separate from the platform's mutex_, so a thread waiting for one program does not block the
    // rest of the fake.
    std::mutex mutex;
    std::condition_variable changed;
    bool interrupted = false;
    // Empty while the program counts as running.
    std::optional<int> exitCode;
};

namespace {

class FakeStartedProgram final : public StartedProgram {
public:
    FakeStartedProgram(std::shared_ptr<FakePlatform::ProgramState> state, std::function<void(std::string)> record)
        : state_(std::move(state)), record_(std::move(record))
    {
    }
    std::optional<int> waitForExit() override
    {
        record_("waitForExit");
        std::unique_lock<std::mutex> lock(state_->mutex);
        // The condition looks at the state, not at the notification, so a program that ended or
        // was interrupted before the wait returns at once.
        state_->changed.wait(lock, [this] { return state_->interrupted || state_->exitCode; });
        // An interruption wins over an exit code: with code 0 scripted and interrupt() called, the
        // result is empty and the log says "wait interrupted".
        const std::optional<int> result = state_->interrupted ? std::nullopt : state_->exitCode;
        // Released before logging, so this lock is never held while record() takes the platform's.
        lock.unlock();
        record_(result ? "exited " + std::to_string(*result) : std::string("wait interrupted"));
        return result;
    }
    // Meant to be called from a thread other than the waiting one. The flag is not reset, so later
    // waits return empty immediately.
    void interrupt() override
    {
        {
            const std::lock_guard<std::mutex> lock(state_->mutex);
            state_->interrupted = true;
        }
        state_->changed.notify_all();
    }

private:
    // Shared with the platform's programs_ list, so endPrograms() can still set the code after
    // this object is gone.
    std::shared_ptr<FakePlatform::ProgramState> state_;
    std::function<void(std::string)> record_;
};

}  // namespace

// Reaches the programs started so far and overwrites a code they already had. Later ones take
// theirs from setProgramExit().
void FakePlatform::endPrograms(int exitCode)
{
    std::vector<std::shared_ptr<ProgramState>> programs;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        programs = programs_;
    }
    for (const auto& program : programs) {
        {
            const std::lock_guard<std::mutex> lock(program->mutex);
            program->exitCode = exitCode;
        }
        program->changed.notify_all();
    }
}

// Applies to programs started afterwards. Without a code, their waitForExit() blocks until
// interrupt() or endPrograms().
void FakePlatform::setProgramExit(std::optional<int> code)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    programExit_ = code;
}

std::unique_ptr<StartedProgram> FakePlatform::startProgram(const std::string& program, const std::string& argument)
{
    record("startProgram " + program + " " + argument);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (startFails_)
        return nullptr;
    auto state = std::make_shared<ProgramState>();
    // Needs no lock on the state's own mutex, as no other thread can reach it before it joins
    // programs_.
    state->exitCode = programExit_;
    programs_.push_back(state);
    return std::make_unique<FakeStartedProgram>(state, [this](std::string call) { record(std::move(call)); });
}

void FakePlatform::setStartFails(bool fails)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    startFails_ = fails;
}

void FakePlatform::setBeforeHold(std::function<void(const std::string&)> hook)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    beforeHold_ = std::move(hook);
}

std::unique_ptr<HeldFile> FakePlatform::holdFile(const std::string& path)
{
    std::function<void(const std::string&)> hook;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        hook = beforeHold_;
    }
    // The hook comes before the log line and the check that the file opens, so it can create, swap
    // or delete the file just in time.
    if (hook)
        hook(path);
    record("holdFile " + path);
    // Only probes that the file opens; the temporary stream closes again at once. On failure the
    // log has a "holdFile" line with no "releaseFile" to match.
    if (!std::ifstream(path, std::ios::binary))
        throw PlatformError("cannot open " + path);
    return std::make_unique<FakeHeldFile>(path, [this](std::string call) { record(std::move(call)); });
}

// Scripting an empty optional differs from scripting nothing: localeTexts() then returns empty,
// whereas an unscripted locale falls through to Qt's texts.
void FakePlatform::setLocaleTexts(const std::string& localeName, std::optional<LocaleTexts> texts)
{
    std::lock_guard<std::mutex> lock(mutex_);
    localeTexts_[localeName] = std::move(texts);
}

std::optional<LocaleTexts> FakePlatform::localeTexts(const std::string& localeName)
{
    record("localeTexts " + localeName);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto scripted = localeTexts_.find(localeName);
        if (scripted != localeTexts_.end())
            return scripted->second;
    }
    return x11::qtLocaleTexts(localeName);
}

std::string FakePlatform::canonicalHostName(const std::string& host)
{
    record("canonicalHostName " + host);
    return host;
}

void FakePlatform::setWindowsBuild(std::optional<std::uint32_t> build)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    windowsBuild_ = build;
}

void FakePlatform::scriptSystemClockSwitch(SystemClockSwitch now, bool writeFails)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    systemClockSwitch_ = now;
    systemClockSwitchFails_ = writeFails;
}

// Not logged, unlike the write in setSystemClockSwitch().
Platform::SystemClockSwitch FakePlatform::systemClockSwitch()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return systemClockSwitch_;
}

void FakePlatform::setSystemClockSwitch(std::optional<std::uint32_t> value)
{
    record("setSystemClockSwitch " + (value ? std::to_string(*value) : std::string("none")));
    const std::lock_guard<std::mutex> lock(mutex_);
    // A refused write leaves the stored value as it was, though the attempt is already in the log.
    if (systemClockSwitchFails_)
        throw PlatformError("Access is denied.");
    systemClockSwitch_.stored = value;
}

void FakePlatform::setCalendar(const std::string& localeName, Calendar calendar)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    calendars_[localeName] = std::move(calendar);
}

void FakePlatform::restrictLibrarySearch()
{
    record("restrictLibrarySearch");
}

void FakePlatform::releaseFreeMemory()
{
    record("releaseFreeMemory");
}

bool FakePlatform::isScaleChangeRequest(std::string_view eventType, const void*)
{
    // Unlike the taskbar and display checks, this accepts a null message.
    return eventType == "test_scale_change";
}

std::optional<std::uint32_t> FakePlatform::windowsBuild()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return windowsBuild_;
}

std::optional<CalendarYearTexts> FakePlatform::calendarYear(const std::string& localeName, int year, int month, int day)
{
    // Numbers are not padded, so 5 March 2024 is logged as "2024-3-5".
    record("calendarYear " + localeName + " " + std::to_string(year) + "-" + std::to_string(month) + "-" +
           std::to_string(day));
    Calendar calendar;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto scripted = calendars_.find(localeName);
        if (scripted == calendars_.end())
            return std::nullopt;
        calendar = scripted->second;
    }
    return calendar(year, month, day);
}

// There is one slot: a second call replaces the first callback. No object is returned to end the
// watch, so whatever the callback captures has to live as long as changes are announced.
void FakePlatform::watchSystemChanges(std::function<void(SystemChange)> changed)
{
    record("watchSystemChanges");
    const std::lock_guard<std::mutex> lock(mutex_);
    systemChanged_ = std::move(changed);
}

void FakePlatform::announce(SystemChange change)
{
    std::function<void(SystemChange)> changed;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        changed = systemChanged_;
    }
    if (changed)
        changed(change);
}

}  // namespace tarnwick::test
