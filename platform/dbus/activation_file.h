// The bus activation file that lets the session bus start this executable for
// a client of "QuorvA.Application". Written on every stand-alone start
// (automation::UpdateRegistration); read by dbus-daemon.
#pragma once

#include <QString>

namespace quorv::dbus {

// $XDG_DATA_HOME/dbus-1/services, by default ~/.local/share/dbus-1/services.
QString ActivationServicesDir();
QString ActivationFilePath();

// One word of the Exec line, quoted so that the bus's shell-style splitting
// gives it back unchanged.
QString QuoteExecWord(const QString& word);

// The file's text for an executable. Empty when the path cannot stand on an
// Exec line (relative, or holding a line break).
QString ActivationFileText(const QString& executablePath);

// Replaces the file atomically, so the bus never reads half a file. False,
// with the reason in *error, when it cannot be written.
bool WriteActivationFile(const QString& executablePath, QString* error = nullptr);

}  // namespace quorv::dbus
