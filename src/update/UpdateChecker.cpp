// SPDX-License-Identifier: MIT
#include "update/UpdateChecker.h"

#include "core/Diagnostics.h"
#include "core/InfoSignal.h"
#include "core/KillableThread.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "platform/Platform.h"
#include "update/CanonicalNameLookup.h"
#include "update/HttpsFetch.h"
#include "update/InstallerFile.h"
#include "update/MinisignSignature.h"
#include "update/UpdateError.h"
#include "update/UpdateManifest.h"

#include <QDir>

#include <exception>
#include <memory>
#include <optional>

namespace tarnwick {

namespace {

const QString foundTitle = QStringLiteral("Updates found!");

// Every stop point sits right before what it guards, so a stopped worker
// neither prints, emits, writes nor calls the system again.
void say(const QString& line)
{
    KillableThread::stopPoint();
    diag(line);
}

bool flag(const UpdateCheckUses& uses, Setting setting)
{
    KillableThread::stopPoint();
    return uses.settings.isOn(setting);
}

void notify(InfoSignal* signal, const QString& text, const QString& title = foundTitle)
{
    KillableThread::stopPoint();
    if (signal)
        emit signal->infoSignal(title, text);
}

QString availableNotice(const QString& version)
{
    return QStringLiteral("Tarnwick Version %1 is available. Go to Tarnwick's Settings to update").arg(version);
}

QString unverifiedWarning(const QString& version)
{
    return QStringLiteral("Tarnwick Version %1 is available, but Tarnwick can't verify the autenticity of "
                          "the package. Please go Tarnwick's homepage and download the latest version "
                          "from there.\n\nDo you want to open the download page?")
        .arg(version);
}

QString packageNotice(const QString& version)
{
    return QStringLiteral("Tarnwick Version %1 is available. Please download it from Tarnwick's homepage.\n\nDo you "
                          "want to open the download page?")
        .arg(version);
}

QString installFailedWarning(const QString& version, int exitCode)
{
    return QStringLiteral("Tarnwick Version %1 could not be installed: the installer ended with error %2. Please "
                          "download the latest version from Tarnwick's homepage.\n\nDo you want to open the "
                          "download page?")
        .arg(version)
        .arg(exitCode);
}

// Starts the verified installer and waits for its end. An installer that
// ends with an error is reported like any failed check, and the user is
// offered the release page; a stop request ends the wait at once (the
// installer runs on).
void runInstaller(const UpdateCheckUses& uses, const QString& path, const QString& argument, const QString& newest)
{
    KillableThread::stopPoint();
    const std::unique_ptr<StartedProgram> installer =
        uses.platform.startProgram(path.toUtf8().toStdString(), argument.toStdString());
    if (!installer) {
        say(QStringLiteral("Cannot start the installer ") + path);
        return;
    }
    std::optional<int> exitCode;
    {
        const KillableThread::WakeOnStop wake([&installer] { installer->interrupt(); });
        exitCode = installer->waitForExit();
    }
    if (!exitCode || *exitCode == 0)
        return;
    say(QStringLiteral("Exception: the installer ended with exit code %1").arg(*exitCode));
    notify(uses.warnings, installFailedWarning(newest, *exitCode), QStringLiteral("Update failed"));
}

// Downloads the installer into its file, checks it and starts it when its
// digest is the announced one.
void install(const UpdateCheckUses& uses, bool force, const UpdateEndpoints& endpoints, const QStringList& fields,
             const QString& canonicalName)
{
    say(endpoints.installerUrl);
    KillableThread::stopPoint();
    InstallerFile file(uses.downloadFolder);
    // Straight into the file as it arrives: the installer is never in
    // memory whole, whatever its size.
    httpsGetInto(
        endpoints.installerUrl, endpoints.installerLimits, [&file](const QByteArray& piece) { file.write(piece); },
        endpoints.extraAuthorities);
    KillableThread::stopPoint();
    file.finish();
    const QString path = QDir::toNativeSeparators(file.path());
    say(path);
    say(canonicalName);

    // From here until the installer has started, nothing can change the
    // file: the digest is taken of what the held file holds, so what is
    // started is exactly what was verified.
    const QString computed = file.holdAndDigest(uses.platform);
    const QString expected = manifestDigest(fields);
    if (computed != expected) {
        say(QStringLiteral("Hash not ok"));
        say(QStringLiteral("File hash:  ") + computed);
        say(QStringLiteral("Provided hash:  ") + expected);
        return;
    }
    say(QStringLiteral("Hash:  ") + expected);
    say(QStringLiteral("Hash ok, starting update"));
    const bool verySilent = flag(uses, Setting::EnableSilentUpdates) && !force;
    file.keep();
    runInstaller(uses, path, verySilent ? QStringLiteral("/verysilent") : QStringLiteral("/silent"), fields.at(0));
}

// Why the manifest's bytes cannot be trusted, or nothing when they were
// signed with the program's key. Every failure counts, a missing signature
// file and an unreachable one alike: whoever controls the host can also
// withhold the signature.
QString signatureProblem(const UpdateEndpoints& endpoints, const QByteArray& manifestBody, const QStringList& fields)
{
    try {
        const MinisignPublicKey key = MinisignPublicKey::fromLine(endpoints.publicKey);
        QByteArray file;
        try {
            file = httpsGet(endpoints.signatureUrl(), endpoints.signatureLimits, endpoints.extraAuthorities);
        } catch (const UpdateError& e) {
            return QStringLiteral("no signature: ") + QString::fromUtf8(e.what());
        }
        const MinisignSignature signature = MinisignSignature::parse(file);
        signature.verify(key, manifestBody);
        if (!trustedCommentNamesVersion(signature.trustedComment(), fields))
            return QStringLiteral("the signature's trusted comment \"%1\" does not name version %2")
                .arg(QString::fromUtf8(signature.trustedComment()), fields.value(0).trimmed());
    } catch (const UpdateError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void runCheck(const UpdateCheckUses& uses, bool force, const UpdateEndpoints& endpoints)
{
    KillableThread::stopPoint();
    const QString canonicalName = lookupCanonicalName(uses.platform, endpoints.host, endpoints.dnsLimit);
    const bool integrityPass =
        canonicalName == endpoints.expectedCanonicalName || flag(uses, Setting::BypassDomainAuthCheck);

    KillableThread::stopPoint();
    const QByteArray body = httpsGet(endpoints.manifestUrl, endpoints.manifestLimits, endpoints.extraAuthorities);
    const QStringList fields = manifestFields(decodeManifest(body));
    if (compareVersions(manifestVersion(fields), programVersionNumber()) <= 0) {
        say(QStringLiteral("updates not found"));
        return;
    }
    say(foundTitle);

    const QString newest = fields.at(0);  // shown exactly as announced
    if (flag(uses, Setting::DisableAutoInstallUpdates) && !force) {
        notify(uses.notices, availableNotice(newest));
        return;
    }
    if (!endpoints.runsInstaller) {
        notify(uses.warnings, packageNotice(newest));
        return;
    }
    if (!integrityPass) {
        notify(uses.warnings, unverifiedWarning(newest));
        return;
    }
    // The signature is checked over the very bytes read above, before
    // anything is downloaded; the bypass setting above is about the host's
    // name only and does not reach this. A build without a key cannot tell
    // a forged manifest from a real one, so it installs nothing either.
    KillableThread::stopPoint();
    const QString problem = endpoints.publicKey.isEmpty() ? QStringLiteral("this build has no key to check it with")
                                                          : signatureProblem(endpoints, body, fields);
    if (!problem.isEmpty()) {
        say(QStringLiteral("Signature not ok: ") + problem);
        notify(uses.warnings, unverifiedWarning(newest));
        return;
    }
    say(QStringLiteral("Signature ok"));
    install(uses, force, endpoints, fields, canonicalName);
}

}  // namespace

void updateIfPossible(const UpdateCheckUses& uses, bool force)
{
    updateIfPossible(uses, force, UpdateEndpoints::fromBuild());
}

void updateIfPossible(const UpdateCheckUses& uses, bool force, const UpdateEndpoints& endpoints)
{
    if (flag(uses, Setting::DisableAutoCheckForUpdates) && !force) {
        say(QStringLiteral("update checking disabled"));
        return;
    }
    say(QStringLiteral("Starting update check"));
    // Said at every check, so that such a build is never mistaken for one
    // that can update itself.
    if (endpoints.publicKey.isEmpty())
        say(QStringLiteral("No update signing key in this build: updates are never installed, only the release "
                           "page is offered"));
    try {
        runCheck(uses, force, endpoints);
    } catch (const std::exception& e) {
        // A stop request is not a std::exception and passes through.
        say(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace tarnwick
