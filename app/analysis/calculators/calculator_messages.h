// The texts the calculators show, in one table so that tests can list them.
#pragma once

#include <string>

#include "base/shell_messages.h"

namespace nv::analysis::calc_text {

inline constexpr const char* kErrorTitle = nv::shell::msg::kTitleError;
inline constexpr const char* kWarningTitle = nv::shell::msg::kTitleWarning;

// Gas properties.
inline constexpr const char* kCompositionTotal = "Composition Does Not Total 100% (";
inline constexpr const char* kCompositionTotalEnd = ")...   ";
inline constexpr const char* kBasePressureNotSet =
    "Base Pressure Not Set - 14.73 Psi (101.6 kPa) Will Be Used...";
inline constexpr const char* kBaseTemperatureNotSet =
    "Base Temperature Not Set - 60 Fahrenheit (15.5 C) Will Be Used...";

// Diversity calculator: a count past what a customer's unit count holds.
inline std::string count_out_of_range(const std::string& typed) {
  return "Customer Count Out Of Range (" + typed + ") - Enter A Count Of 0 To 32767...";
}

// Every calculator: a typed number past what a single holds.
inline std::string value_out_of_range(const std::string& typed) {
  return "Value Out Of Range (" + typed + ") - Enter A Number From -3.4E+38 To 3.4E+38...";
}
// ... a count that is not whole (customers, dwellings).
inline std::string count_not_whole(const std::string& typed) {
  return "Customer Count Not Whole (" + typed + ") - Enter A Whole Count Of 0 To 32767...";
}
// What a result box shows when its inputs give none.
inline constexpr const char* kNoResult = " N/A";

// Pipe segment calculator.
inline constexpr const char* kZeroAverageTemperature = "Zero Average Temperature...";
inline constexpr const char* kNoParameter = "No Parameter Selected For Calculation...";
inline constexpr const char* kBadDiameter = "Unacceptable Diameter Value...";
inline constexpr const char* kBadLength = "Unacceptable Length Value...";
inline constexpr const char* kElevationOverLength = "Length Must Be Greater Than Elevation Difference...";
inline constexpr const char* kBadEfficiency = "Invalid Efficiency Value...";
inline constexpr const char* kBadRoughness = "Unacceptable Roughness Value...";
inline constexpr const char* kBadFlow = "Unacceptable Flow Rate Value...";
inline constexpr const char* kBadPressure = "Unacceptable Pressure Value...";
inline constexpr const char* kBadFlowingTemperature = "Unacceptable Flowing Temperature Value...";
inline constexpr const char* kInletBelowOutlet = "Inlet Pressure Must Be Greater Than Outlet...";
inline constexpr const char* kPressuresEqual = "Pressure Cannot Be Equal...";
inline constexpr const char* kErrorCalculating = "Error Calculating...";
// The outlet so far above the inlet that the gas's own weight takes all the
// pressure difference: no flow runs from inlet to outlet.
inline constexpr const char* kNoForwardFlow =
    "No Forward Flow - The Outlet's Elevation Takes All Of The Pressure Difference...";
// A result past what the network's values can be.
inline constexpr const char* kResultOutOfRange = "Result Out Of Range - Double Check Data Values...";
inline constexpr const char* kCalculationError =
    "A Calculation Error Has Occured - Double Check Data Values And Dimensional Units...";
inline constexpr const char* kCompositeTooLarge =
    "Composite Cannot Be Calculated - All Marked Pipe Sizes Are Too Large";
inline constexpr const char* kCompositeTooSmall =
    "Composite Cannot Be Calculated - All Marked Pipe Sizes Are Too Small";
inline constexpr const char* kCompositeNotCalculated = "Composite Size Not Calculated";
inline constexpr const char* kNewerCalcFile =
    "The Pipe Segment Calculation File Is A Newer Norvanta Version - File Cannot Be Read - Update Your "
    "Software "
    "Then Retry...";
inline constexpr const char* kReportReadOnly = "The Temporary Report File ";
inline constexpr const char* kReportReadOnlyEnd = " Is Read-only. The Report Cannot Be Created...";
inline constexpr const char* kReportCaption = "Pipe Segment Calculator Report...";
// A calculator's report that could not be written whole: an earlier
// report of the name stays as it was, and none is shown; why: the reason
// the system gave, when it gave one.
inline std::string report_not_written(const std::string& path, const std::string& why) {
  return "The Report File " + path + " Could Not Be Written" + (why.empty() ? "" : " - " + why) +
         ". The Report Cannot Be Created...";
}

}  // namespace nv::analysis::calc_text
