// SPDX-License-Identifier: MIT
#pragma once

#include "core/SettingTable.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tarnwick::test {

// A fresh home folder for one test, set as HOME while the object lives.
// With `withSettingsFolder` the ".tarnwick" folder exists already.
class TestHome {
public:
    explicit TestHome(bool withSettingsFolder = true);
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return dir_.path(); }
    QString settingsFolder() const { return dir_.path() + QStringLiteral("/.tarnwick"); }
    QString settingsFile(const QString& fileName) const { return settingsFolder() + QLatin1Char('/') + fileName; }
    QString settingsFile(Setting setting) const { return settingsFile(fileNameOf(setting)); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};

// Collects what the code under test writes to standard output.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    // Everything written so far, as lines. Ends the capture, so that what
    // the test framework prints afterwards reaches the terminal again.
    QStringList lines();
    // Ends the capture; what was captured is passed on to the real output
    // too, so a failure message printed meanwhile is never lost.
    void stop();

private:
    QString captured_;
    bool stopped_ = false;
    QTemporaryDir dir_;
    int savedFd_ = -1;
    QString file_;
};

}  // namespace tarnwick::test
