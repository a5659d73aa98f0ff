// What every group of an exported drawing is written with: the two number
// forms, handles, subclass markers and reactors, the entities labels are
// made of, the attachment beside a leader, the isometric angle, and the
// drawing colour index of a display colour.
#pragma once

#include <cstdint>
#include <string>

namespace nv::exchange {

// "." decimals, no blanks, no trailing zeros; a number that is not finite
// is written as 0, never as text a reader cannot take.
std::string dxf_plain(double v);
std::string dxf_plain_single(float v);
std::string dxf_plain_int(int64_t v);
// A blank before a value of 0 or more and one after it (" 5 ", "-3 ").
std::string dxf_padded_int(int64_t v);
std::string dxf_padded_single(float v);
// Upper-case hexadecimal without leading zeros.
std::string dxf_hex(int32_t v);

// The lines of a drawing being written: a group is a code line ("  0",
// " 10") and a value line, each ended by CR LF. A reader takes the lines
// two by two, so a value holds no line end: a CR or LF in a text (a link
// ID) stands as a blank, and the next group is still a code.
struct DxfOut {
  std::string text;
  void group(const char* code, const std::string& value) {
    text += code;
    text += "\r\n";
    const std::size_t at = text.size();
    text += value;
    for (std::size_t i = at; i < text.size(); ++i)
      if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
    text += "\r\n";
  }
};

void Write_Handle(DxfOut& f, int32_t& handle);
void Write_Subclass_Markers(DxfOut& f, const std::string& name1, const std::string& name2 = "",
                            const std::string& name3 = "");
void Write_Reactors(DxfOut& f, int32_t owner);
void Write_Text(DxfOut& f, const std::string& layer, double x, double y, float z, float height, float width,
                float rotation, float oblique, const std::string& text, int32_t colour, int16_t width_flag,
                int16_t template_in_use, int32_t& handle);
void Write_MText(DxfOut& f, const std::string& layer, double x, double y, float z, float height,
                 float ref_width, float rotation, const std::string& text, int32_t colour, int16_t attachment,
                 int16_t template_in_use, int32_t& handle, int16_t reactor);
// kind 1 a leader (stays 1), 2 a line (becomes 0, so no reactor follows).
void Write_Leader_Or_Line(DxfOut& f, const std::string& layer, double x1, double y1, float z, double x2,
                          double y2, float text_height, int16_t template_in_use, int32_t& handle,
                          int32_t annotation, int16_t& kind);
int16_t Leader_Text_Attachment(double x1, double y1, float z, double x2, double y2, int16_t isometric);
float Iso_Angle(float degrees);

// The drawing colour index palette (0 to 254) and a display colour's index.
int32_t ACI_To_RGB(int16_t index);
void Build_ACI_Table();
int16_t Color_To_ACI(int32_t rgb);

}  // namespace nv::exchange
