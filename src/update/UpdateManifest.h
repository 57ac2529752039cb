// SPDX-License-Identifier: MIT
#pragma once

#include "core/Version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarnwick {

// The manifest on the update host: fields separated by "///"; field 0 is the
// newest version (whole numbers separated by dots), field 2 the installer's
// SHA-256.
// Each function throws UpdateError when the manifest does not allow it.

// The body as UTF-8 text; anything that is not valid UTF-8 is refused.
QString decodeManifest(const QByteArray& body);
QStringList manifestFields(const QString& text);
// Field 0 as a version ("2.5", "2.10"), blanks and line breaks around it
// allowed.
VersionNumber manifestVersion(const QStringList& fields);
// Whether the trusted comment of the manifest's signature names the version
// the manifest announces: "tarnwick <version> ...", as the release command
// signs it. The signature covers the comment, so a signature made for one
// release cannot vouch for a manifest announcing another.
bool trustedCommentNamesVersion(const QByteArray& trustedComment, const QStringList& fields);
// Field 2 as it is compared: every line feed removed, lower case. Nothing
// else is removed, so a carriage return or a blank makes it differ.
QString manifestDigest(const QStringList& fields);
// The SHA-256 of `bytes` in lower-case hexadecimal.
QString sha256Hex(const QByteArray& bytes);

}  // namespace tarnwick
