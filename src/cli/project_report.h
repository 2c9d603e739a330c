// What `prijscorrectum-cli calc` and `show` print: the corrections of every
// installment per component with their totals, as text (the way the
// window shows amounts and dates), as CSV for Dutch spreadsheets (";" and
// decimal commas), or as JSON with unrounded numbers. Texts come out as
// UTF-8.
#pragma once

#include <string>
#include <vector>

#include "installments/installment_totals.h"
#include "installments/totals_compare.h"
#include "project/project_data.h"

namespace pc::cli {

// The corrections of one project, computed once: the installments' total
// table shared with the window and the installment report.
using TCalcTable = TInstallmentTotals;

// Computes every component of the document (models must exist).
TCalcTable ComputeCalcTable(project::TProjectData& document);

std::string CalcAsText(const project::TProjectData& document, const TCalcTable& table);
std::string CalcAsCsv(const TCalcTable& table);
std::string CalcAsJson(const project::TProjectData& document, const TCalcTable& table);

// What `compare` prints: the changed months, then the changed corrections.
std::string CompareAsText(const TTotalsComparison& changes);
std::string CompareAsCsv(const TTotalsComparison& changes);
std::string CompareAsJson(const TTotalsComparison& changes);

// The properties, bound index file and binding, components and
// installments of a document, as text.
std::string ShowAsText(const project::TProjectData& document);

// A CSV field: quoted (with doubled quotes) when it holds ';', '"' or a
// line break.
std::string CsvField(const std::string& text);
// A number with two decimals and a decimal comma, without grouping.
std::string CsvNumber(double value);

}  // namespace pc::cli
