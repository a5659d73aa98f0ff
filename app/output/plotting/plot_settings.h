// The plot settings: slots of the editor's option array (Drawing_Options,
// kept in the graphic settings file) with the plot font and printer names
// and the margin unit (Decimals_Table slot 23, shared with report
// printing). Lengths are thousandths of their unit, text sizes tenths, the
// scale hundredths; changing a unit relabels the numbers, never converts.
#pragma once

#include <cstdint>

namespace nv::output::Plot_Settings {

inline constexpr int Scale = 0;
inline constexpr int Border_Width = 2;
inline constexpr int Bold_Pipe_Values = 3;
inline constexpr int Customer_Symbol_Size = 4;
inline constexpr int Pipe_Font_Size = 5;
inline constexpr int Node_Symbol_Size = 6;
inline constexpr int Black_And_White = 7;
inline constexpr int Pipe_Line_Width = 8;
inline constexpr int Include_Background = 9;
inline constexpr int Plot_Pipe_Values = 10;
inline constexpr int Left_Margin = 11;
inline constexpr int Right_Margin = 12;
inline constexpr int Top_Margin = 13;
inline constexpr int Bottom_Margin = 14;
inline constexpr int Include_Border = 15;
inline constexpr int Plot_Copies = 16;
inline constexpr int Include_Title = 27;
inline constexpr int Printer_Color_Mode = 39;
inline constexpr int Printer_Copies = 40;
inline constexpr int Printer_Duplex = 41;
inline constexpr int Landscape = 42;
inline constexpr int Printer_Quality = 43;
inline constexpr int Paper_Size = 44;
inline constexpr int Preview = 45;
inline constexpr int Plot_Area = 46;
inline constexpr int Saved_View_Choice = 47;
inline constexpr int Ratio_Scale = 48;
inline constexpr int Include_Title_Block = 70;
inline constexpr int Background_Only = 71;
inline constexpr int Title_Block_Font_Size = 72;
inline constexpr int Node_Font_Size = 73;
inline constexpr int Customer_Font_Size = 74;
inline constexpr int Title_Font_Size = 75;
inline constexpr int Bold_Node_Values = 76;
inline constexpr int Bold_Customer_Values = 77;
inline constexpr int Bold_Title = 78;
inline constexpr int Plot_Node_Values = 79;
inline constexpr int Plot_Window_Choice = 80;
inline constexpr int Plot_Customer_Values = 81;
inline constexpr int Pipe_Font_Unit = 84;
inline constexpr int Node_Font_Unit = 85;
inline constexpr int Customer_Font_Unit = 86;
inline constexpr int Symbol_Unit = 88;
inline constexpr int As_Designed_Sheet = 90;
inline constexpr int As_Laid_Sheet = 91;

// Decimals_Table slot of the margin unit: 0 inches, otherwise millimetres.
inline constexpr int kMarginUnitSlot = 23;

}  // namespace nv::output::Plot_Settings
