// Fixed names of the automation class "QuorvA.Application" on the session bus.
// Shared by the server (class factory, served objects), the activation file
// and scripts; none of them may change between builds.
#pragma once

#include <QUuid>

namespace quorv::dbus {

// Well-known bus name and activation file name of the class.
inline constexpr char kServiceName[] = "QuorvA.Application";

// The class factory object and its interface.
inline constexpr char kFactoryPath[] = "/QuorvA/Application";
inline constexpr char kFactoryInterface[] = "QuorvA.ClassFactory";

// Served objects live below the factory path, one numbered node each.
inline constexpr char kObjectPathPrefix[] = "/QuorvA/Application/Object";
inline constexpr char kObjectInterface[] = "QuorvA.IQuorvA";
inline constexpr char kUnknownInterface[] = "QuorvA.Unknown";

// Class id of the factory ("guid") and interface id of the object.
inline constexpr QUuid guid{0x317a539c, 0x0fee, 0x47a4, 0xb1, 0x07, 0xeb, 0x25, 0x86, 0x06, 0xba, 0xcc};
inline constexpr QUuid IID_IQuorvA{0x179cdb21, 0xb90d, 0x4610, 0x99, 0xe4, 0xfc, 0xc8, 0x70, 0xc8, 0x96, 0x61};

}  // namespace quorv::dbus
