// The header items that hold a model's solve controls and results, by
// number, and the switches of the options dialog's list with their
// captions. Every item is a text; numbers use "." and a missing number
// reads as 0.
#pragma once

#include <cstdint>

namespace nv::analysis {

enum SolveItem : int16_t {
  // Base conditions.
  kBasePressure = 0,
  kBasePressureUnit = 1,
  kBaseTemperature = 2,
  kTemperatureUnit = 3,
  kElevationUnit = 4,
  kViscosityUnit = 5,
  kEfficiencyUnit = 7,
  kHeatingValueUnit = 9,
  // Solution parameters and methods.
  kPathStyle = 8,
  kDesignFactor = 10,
  kTolerance = 11,
  kToleranceUnit = 12,
  kDivergenceLimit = 13,
  kIterationLimit = 14,
  kRowReduction = 15,
  kLowerDampening = 16,
  kCompressibility = 17,
  kInfluenceFactor = 18,
  // Limit and check values.
  kSystemPressureUnit = 19,
  kSystemPressure = 20,
  kConditionCount = 21,
  kPassLimit = 22,
  kOptimizationCode = 23,
  // Heat exchange.
  kInsulationThickness = 24,
  kThicknessUnit = 25,
  kAmbientTemperature = 26,
  kWallConductivity = 27,
  kCalculateTemperatures = 28,
  kGasMixing = 29,
  kHeatMethod = 32,
  // Pipe sizing for the next solve only.
  kSizePipes = 33,
  kNodeErrorReport = 34,
  kExceptionsInLog = 38,
  kFlagLargeError = 39,
  kInsulationConductivity = 40,
  kColourCoding = 41,
  kDiversity = 42,
  kMaxVelocity = 45,
  kVelocityUnit = 46,
  kSizingFacility = 47,
  kSizingTable = 48,
  kSizingMaterial = 50,
  kDiameterPathFactor = 51,
  kLengthPathFactor = 52,
  kEnvironmentConductivity = 59,
  kConditionNodes = 70,      // to 79
  kConditionPressures = 80,  // to 89
  kPatmMethod = 95,
  // Results.
  kRevision = 96,
  kSolveDate = 98,
  kLargestError = 99,
  kLargestErrorNode = 100,
  kFavouriteResults = 102,
  // Adjustment passes.
  kAdjustRegulators = 130,
  kAdjustCompressors = 131,
  kCustomerLoads = 132,
  kStarvedNodes = 133,
};

// The switches of the options list, in its order.
struct SolveOption {
  int16_t item;
  const char* caption;
};
inline constexpr SolveOption kSolveOptions[] = {
    {131, "Adjust Compressor Control Pressures"},
    {130, "Adjust Regulator Outlet Pressures"},
    {132, "Adjust Customer Downstream Load Assigments"},
    {133, "Adjust (Turn Off) Starved Pressure Nodes"},
    {29, "Calculate Gas Mixing"},
    {28, "Calculate Temperature Values"},
    {34, "Create Node Error Report"},
    {101, "Create Pipe Sizing Log"},
    {102, "Display Favorite Results List Upon Completion"},
    {39, "Flag Large Error Node Upon Completion"},
    {37, "Ignore Elevation Differences"},
    {38, "Include Exceptions In Solution Log"},
    {44, "Reset Unknown Node Pressures To Zero"},
    {41, "Update Color Coding"},
};

}  // namespace nv::analysis
