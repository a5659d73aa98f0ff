#!/usr/bin/env python3
"""Fails when a rule that has one home in the code gets a second one.

Each rule below names its home, the few files allowed beside it (each with
the reason it may), and a pattern that finds a line doing the rule's work.
A matching line in any other file of the rule's folders (tests and fuzz
targets aside) is a finding: the file, the line and the rule are printed and
the check fails. To add a rule, add a row to RULES.
"""
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The readers of a number held as text, and the marks of a dialog's box.
_NUMBER_READERS = r"\b(?:Text_To_Num|Text_To_Whole|Text_To_Int16|vb_val|parse_double|atof|strtod|stod|stof)\s*\("
_BOX_TEXT = (r"(?:->\s*(?:text|currentText)\s*\(\)|\bQLineEdit\b|\bQComboBox\b|\btext_of\s*\(|"
             r"\b(?:ansi|ansi_text|text|defaults_text)\s*\(\s*(?:DAT|TXT|LST|box|b|e)\b)")

RULES = [
    {
        "name": "typed number",
        "says": "a dialog box's text read as a number outside the one typed-number check",
        "home": "app/base/text_conversion.cpp (whole_number, typed_cell_number) and app/base/typed_boxes.cpp",
        "folders": ["app"],
        "needs": ["Text_To_", "vb_val", "parse_double", "atof", "strtod", "stod", "stof", ".to"],
        "pattern": rf"^(?=.*{_NUMBER_READERS})(?=.*{_BOX_TEXT})"
                   r"|(?:text|currentText)\s*\(\)\s*\.\s*to(?:Int|Double|Float|Long|UInt)\s*\(",
        "allowed": {
            "app/base/text_conversion.cpp": "the one check",
            "app/base/typed_boxes.cpp": "the check as dialogs' boxes call it",
            "app/tables/SetMassUpdate.cpp": "the mass update's operator forms (+5, *2, %) keep the old number rule",
            "app/tables/SetMultiEdit.cpp": "the multiple edit's operator forms keep the old number rule",
            "app/exchange/options/SetDXFImport.cpp": "the DXF import's dialog, its own helper's",
            "app/exchange/nodemerge/SetNodeImport.cpp": "the CSV node merge's dialog, its own helper's",
        },
    },
    {
        "name": "record write",
        "says": "a record of the model reached by its address, past the store's writers and the changed mark",
        "home": "the store's record writers (Set<Kind>Val, Copy<Kind>, Del<Kind>, Flag<Kind>; store/model/write_mark.h)",
        "folders": ["app"],
        "needs": ["Address"],
        "pattern": r"\bGet(?:Ndt|Pdt|Cdt)Address\b",
        "allowed": {
            "app/analysis/solve_calls.h": "the solve hands the records to the solver, which writes its results; "
                                          "the solve marks the model itself",
            "app/analysis/solve_calls_store.cpp": "binds those addresses for the solve",
            "app/analysis/solve_passes.cpp": "the solve's passes hand the addresses to the solver",
            "app/analysis/solve_driver.cpp": "a run file's solve that does not complete puts the records back",
            "app/analysis/update_sizes.cpp": "keeps and puts back the scratch record 0",
            "app/editing/fittings.cpp": "keeps and puts back the scratch record 0, no part of the model",
            "app/output/reports/compare_model.cpp": "keeps and puts back the scratch records 0",
            "app/editor/extract_pipes.cpp": "builds in the scratch records 0",
        },
    },
    {
        "name": "unit table",
        "says": "a unit name given its size outside the one unit table",
        "home": "store/model/unit_table.cpp (built into the store, the solver and the program)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ['"'],
        "pattern": r'(?i)\{\s*(Test::k[A-Za-z]+,\s*)?"(PSI[AG]?|BAR|KPA|KP|MPA|MP|ATM|ATMOSPHERE|A|B|IN-WC|'
                   r'INCHES H2O|MBAR|MB|MILLIBAR|PA|PASCALS|OSI|F|FT|FEET|M|ME|METRES|METERS|KM|K|MI|MILES|I|IN|'
                   r'INCHES|C|CM|MM|MIL|MIC|CFH|MCFH|MCFD|MMCFD|CFD|CFM|LI|BTU/C|BTU/CF|LBM|LBM/FT-SEC|CENTIPOISE|'
                   r'CP|D|DECIMAL|P|PERCENT|%)(\|[^"]*)?"\s*,\s*-?[0-9.]',
        "allowed": {
            "store/model/unit_table.cpp": "the home",
            "calc/units_factors.cpp": "the calculation library's exported CalcFact, whose contract "
                                      "(-1 for a name it does not know) is its own",
            "app/lists/unit_lists.cpp": "pick-list codes of the unit lists, not sizes",
            "app/lists/enumerations.cpp": "pick-list codes, not sizes",
        },
    },
    {
        "name": "regular file read",
        "says": "a file opened for reading past the check that it is a regular file (a device or FIFO "
                "named in a file would never end or never answer)",
        "home": "platform/private_files.h (InputFile, open_regular_file)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["ifstream", "fopen"],
        "pattern": r'\bstd::ifstream\b|\bfopen\s*\([^;]*"r[b+]?"',
        "allowed": {
            "platform/private_files.h": "the home",
            "platform/private_files.cpp": "the home",
            "platform/dbtable/isolated_reader.cpp": "reads its own /proc/self/statm",
        },
    },
    {
        "name": "changed mark hook",
        "says": "the store's changed mark bound to a second flag",
        "home": "app/base/model_io.cpp (the saved flag the store's writers clear)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["SetRecordWrittenHook"],
        "pattern": r"\bSetRecordWrittenHook\s*\(",
        "allowed": {
            "app/base/model_io.cpp": "the home",
            "store/model/write_mark.cpp": "the store's side of the hook",
            "store/model/exports_records.h": "its declaration",
        },
    },
    {
        "name": "header or layer-list write",
        "says": "the header's items or the layer list's records reached past their marked writers "
                "(SetHdrVal, SetImgVal and the registry's own calls mark the model when a save would "
                "write it otherwise)",
        "home": "store/model/header.cpp (SetHdrVal) and store/gis/img_registry.cpp, store/gis/img_file.cpp "
                "(SetImgVal, InitImg, ReallocImg, the layer list watch)",
        "folders": ["app", "store", "solver", "calc", "platform"],
        "needs": ["header_block", "GetHdrAddress", "img_record", "img_registry"],
        "pattern": r"\b(?:header_block|GetHdrAddress|img_record)\s*\(|\bimg_registry\s*\(\s*\)\s*\.\s*recs\b",
        "allowed": {
            "store/model/header.cpp": "the home",
            "store/model/header.h": "its declaration",
            "store/model/exports_tables.h": "the export's declaration",
            "store/gis/img_registry.cpp": "the home",
            "store/gis/img_file.cpp": "the layer list file and the watch of what it holds",
            "store/gis/img.h": "its declaration",
            "app/model/library_calls.h": "the export's binding",
            "app/model/library_calls.cpp": "the export's binding",
            "app/model/header_file.cpp": "hands the header to the solver, which reads it",
            "app/analysis/solve_driver.cpp": "asks whether a header is held, reads nothing",
            "store/gis/picture.cpp": "a picture layer's loaded image and its size in pixels, no part of the list",
            "store/gis/extents.cpp": "reads the layers' extents",
            "store/gis/dxf_store.cpp": "a drawing layer's entities and layer table, no part of the list",
            "store/gis/dxf_header.cpp": "a drawing's layer-table count, no part of the list",
            "store/gis/gis_seams.cpp": "reads a layer's file name for the readers",
            "store/draw/user_graphics_draw.cpp": "reads an image graphic's layer to draw it",
        },
    },
]


def source_files(folder):
    for path, dirs, files in os.walk(os.path.join(TOP, folder)):
        dirs[:] = [d for d in dirs if d not in ("tests", "fuzz")]
        for name in files:
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(path, name), TOP).replace(os.sep, "/")


def check(rules=RULES, top=TOP):
    findings = []
    for rule in rules:
        pattern = re.compile(rule["pattern"])
        # Plain texts a line must hold to be worth the pattern: keeps the check fast.
        needs = rule.get("needs", [""])
        for folder in rule["folders"]:
            for rel in source_files(folder):
                if rel in rule["allowed"]:
                    continue
                with open(os.path.join(top, rel), encoding="latin-1") as f:
                    text = f.read()
                if not any(n in text for n in needs):
                    continue
                for n, line in enumerate(text.splitlines(), 1):
                    code = line.split("//", 1)[0]
                    if any(k in code for k in needs) and pattern.search(code):
                        findings.append(f"{rel}:{n}: {rule['name']}: {rule['says']} "
                                        f"(its home: {rule['home']})\n    {line.strip()}")
    return findings


def main():
    findings = check()
    for f in findings:
        print(f)
    if findings:
        print(f"{len(findings)} line(s) give a rule a second home (tools/check_homes.py lists each rule's "
              f"home and the files allowed beside it)", file=sys.stderr)
        return 1
    print(f"homes: {len(RULES)} rules, each kept in its home")
    return 0


if __name__ == "__main__":
    sys.exit(main())
