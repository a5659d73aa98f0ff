// The messages and titles of the table views, the property-table checks
// and the facility types, in one table so tests can list them.
#pragma once

namespace nv::tables::msg {

inline constexpr const char* kTitleWarning = "Norvanta Warning...";
inline constexpr const char* kTitleError = "Norvanta Error...";
inline constexpr const char* kTitleMessage = "Norvanta Message...";

// Property tables.
inline constexpr const char* kCrLf = "\r\n";
inline constexpr const char* kErrorReadingPipeTable = "Error Reading Pipe Property Table...";
inline constexpr const char* kPipeTableNotOpened = "The Pipe Property Table Could Not Be Opened...";
// A table refused by one of its rows: "<caption> Property Table (<path>)" +
// kRowRefusedHead + row + kRowNotFiniteTail.
inline constexpr const char* kRowRefusedHead = " Cannot Be Used - Row ";
inline constexpr const char* kRowNotFiniteTail = " Holds A Value That Is Not A Number...";

// Facility types.
inline constexpr const char* kFacOlder =
    "The Facility Table Is From An Older Norvanta Version - Default Values Will Be Set. Open The Table In "
    "The "
    "Facility Table Editor, Then Save To Update The Table...";
inline constexpr const char* kFacNewer =
    "The Facility Table Is From A Newer Norvanta Version - Default Values Will Be Set - Update Your Software "
    "Then "
    "Retry...";
inline constexpr const char* kFacUnknownVersion =
    "The Facility Table Version Is Not Recognised - Default Values Will Be Set...";
inline constexpr const char* kFacUpgradeFailed =
    "The Facility Table Could Not Be Updated To The Current Version - Default Values Will Be Set...";
inline constexpr const char* kDefaultFacNotActive = "The Default Facility Type Is Not Set As Active...";
inline constexpr const char* kDefaultFacNotDisplayed = "The Default Facility Type Is Not Set For Display...";
inline constexpr const char* kFacilitiesChanged = " Facilities Changed, ";
inline constexpr const char* kPipesChanged = " Pipes Changed...";

}  // namespace nv::tables::msg
