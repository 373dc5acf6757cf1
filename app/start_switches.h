// The start-up switches "Embedding" and "Automation" (after '/' or '-', any
// letter case) that an automation client's start passes. Read by CQuorvAApp;
// what is left over goes to the command line proper.
#pragma once

#include <QStringList>

namespace quorv {

struct StartSwitches {
    bool embedding = false;   // "/Embedding" or "-Embedding"
    bool automation = false;  // "/Automation" or "-Automation"
    QStringList remaining;    // every other argument, in order

    // Either switch: the program was started for an automation client.
    bool automationStart() const { return embedding || automation; }
};

// args without the program name. Each switch is taken out wherever it stands.
StartSwitches ParseStartSwitches(const QStringList& args);

}  // namespace quorv
