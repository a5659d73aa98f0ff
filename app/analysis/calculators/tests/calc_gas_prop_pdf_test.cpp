// The gas properties report as a printed page: one page on a PDF printer,
// the composition values right-aligned in their two columns.
#include <QLineEdit>
#include <cmath>

#include "analysis/calculators/CalcGasProp.h"
#include "output/printing/tests/printing_test_support.h"

namespace nv::analysis {
namespace {

using nv::output::test::pdf_words;
using nv::output::test::Word;

class GasReportPdfTest : public nv::output::test::PrintingTest {};

const Word* word(const std::vector<Word>& words, const std::string& t) {
  for (const Word& w : words)
    if (w.text == t) return &w;
  return nullptr;
}

TEST_F(GasReportPdfTest, OnePageWithTheValuesRightAligned) {
  CalcGasProp w(1);
  w.DAT[11]->setText("85");
  w.DAT[5]->setText("10");
  w.DAT[9]->setText("12.5");
  w.DAT[12]->setText("5");
  w.Prp_File_Name = "gas.prp";
  w.Print_Data();
  int pages = 0;
  const auto words = pdf_words(letter_pdf, &pages);
  EXPECT_EQ(pages, 1);
  const Word* methane = word(words, "85.0000");
  const Word* hexane = word(words, "12.5000");
  const Word* nitrogen = word(words, "5.0000");
  const Word* total = word(words, "112.5000");
  ASSERT_TRUE(methane && hexane && nitrogen && total);
  // Right edges in points: each column ends at one place.
  EXPECT_NEAR(methane->box.right(), hexane->box.right(), 1.0);
  EXPECT_NEAR(nitrogen->box.right(), total->box.right(), 1.0);
  EXPECT_GT(nitrogen->box.left(), methane->box.right());
  EXPECT_LT(methane->box.top(), hexane->box.top());
  EXPECT_TRUE(word(words, "(C6H14):"));
  EXPECT_TRUE(word(words, "gas.prp"));
}

}  // namespace
}  // namespace nv::analysis
