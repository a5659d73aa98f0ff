// The texts that the model file set shows the user, in one place.
#pragma once

namespace nv::model::msg {

// Every text here is an inline constexpr pointer to a literal: one definition serves all files
// that include the header, and the characters live as long as the program, so a caller may keep
// the pointer and must never free it.
inline constexpr const char* kErrorTitle = "Norvanta Error...";
inline constexpr const char* kMessageTitle = "Norvanta Message...";

// Adjacent literals are joined with nothing between them, so each piece but the last ends in a
// space; without the one after "Or Is" the box would read "Or IsRead-only".
inline constexpr const char* kNodeFileInUse =
    "Cannot Perform Solution - The Node Data File Is Currently Open By Another Application Or Is "
    "Read-only. If Tovaris Is Running - Quit It Before Attempting To Solve...";

// Header file.
inline constexpr const char* kHeaderFilePrefix = "The Header File ";
// Follows a name put after kHeaderFilePrefix, which ends in a space as this begins with one: for
// Plant1 the whole reads "The Header File Plant1 Not Found...".
inline constexpr const char* kHeaderNotFoundSuffix = " Not Found...";
inline constexpr const char* kErrorReadingHeader = "Error Reading Header File...";

// Version detection.
inline constexpr const char* kHeaderFileNotFound = "Header File Not Found...";
inline constexpr const char* kImport82 = "The Selected Model Is Norvanta 8.0 Format - Import It Now...";
inline constexpr const char* kImport70 = "The Selected Model Is In Norvanta 7.0 Format - Import It Now...";
inline constexpr const char* kImport90 = "The Selected Model Is In Norvanta 9.0 Format - Import It Now...";
// Unlike the import texts above, this one names no format and offers no way on.
inline constexpr const char* kUnsupportedVersion = "The Selected File Is An Unsupported Norvanta Version...";
inline constexpr const char* kNotAModelHeader = "The Selected File Is Not A Norvanta Model Header...";
// Each kind of file has its own newer-version text, so the user learns which one is too new; a
// further kind needs one too.
inline constexpr const char* kHeaderNewer =
    "The Header File Is From A Newer Norvanta Version - The File Cannot Be Read - Update Your Software Then "
    "Retry...";
inline constexpr const char* kNodeFileNewer =
    "The Node File Is From A Newer Norvanta Version - The File Cannot Be Read - Update Your Software Then "
    "Retry...";
inline constexpr const char* kPipeFileNewer =
    "The Pipe File Is From A Newer Norvanta Version - The File Cannot Be Read - Update Your Software Then "
    "Retry...";
inline constexpr const char* kFittingFileNewer =
    "The Fitting File Is From A Newer Norvanta Version - File Cannot Be Read - Update Your Software Then "
    "Retry...";
inline constexpr const char* kVertexFileNewer =
    "The Vertex Data File Is From A Newer Norvanta Version - The File Cannot Be Read - Update Your Software "
    "Then Retry...";
inline constexpr const char* kCustomerFileNewer =
    "The Customer Data File Is From A Newer Norvanta Version - Update Your Software Then Retry...";

// Defaults file.
inline constexpr const char* kErrorReadingOrWritingPrefix = "Error Reading Or Writing ";

// Graphic settings file.
inline constexpr const char* kGraphicSettingsNewer =
    "The Graphic Settings File Is From A Newer Norvanta Version. Default Values Will Be Used. Update Your "
    "Software Then Retry...";

}  // namespace nv::model::msg
