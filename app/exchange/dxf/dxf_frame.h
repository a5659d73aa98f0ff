// The frame of an exported drawing: the switches taken from the option
// codes, the plain form's header, style and layer tables and symbol
// blocks, the copy of a template drawing with its handle seed, and the
// end of the file.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "exchange/dxf/SetDXFExport.h"
#include "exchange/dxf/dxf_names.h"
#include "exchange/dxf/dxf_write.h"

namespace nv::exchange {

struct DxfExportRun {
  DxfExportOptions options{};
  std::set<int32_t> general, pipe, node, cust;  // the switches set
  bool pipe_labels = false, node_labels = false, cust_labels = false;
  int32_t handle = 1;
  std::size_t handseed_position = 0;  // of the seed's placeholder in the output, 0 none
  bool template_form = false;
  std::string template_text;  // the template drawing, whole
  std::size_t template_pos = 0;
  PipeSizeLayers size_layers;
  std::vector<std::string> blocks;  // written, at most 256
  bool entities_written = false;    // anything of the model in ENTITIES
  double option(int slot) const;
};

// The switches of the four lists, each list walked by the count the table
// gives it; a code its list does not know is passed over.
void derive_dxf_switches(DxfExportRun& run);
// The comment line, then the template up to its ENTITIES line or the
// plain form's sections up to the ENTITIES head.
void Write_Dxf_Frame(DxfOut& out, DxfExportRun& run);
// Group pairs of the template from its current place through the first
// whose value is stop ("ENTITIES" or "EOF"), the seed made a placeholder.
void Copy_Template_Through(DxfOut& out, DxfExportRun& run, const std::string& stop);
int32_t Read_Template_Handseed(const std::string& template_text);
// One block from <Support_Folder>cad/<file>_r12.dxf; nothing when absent.
void Copy_Symbol_Block(DxfOut& out, const std::string& file_name, const std::string& block_name);
// The end lines (or the rest of the template) and the handle seed.
void Finish_Dxf_File(DxfOut& out, DxfExportRun& run);

}  // namespace nv::exchange
