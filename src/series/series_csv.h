// Reading a published index series from a CSV file: a StatLine download in
// table layout (title, filter lines, captions, units, labelled periods,
// decimal comma), a StatLine data export (one header row, period codes,
// decimal point) or a plain two-column file as a spreadsheet writes it.
#pragma once

#include <string_view>

#include "series/official_series.h"

namespace pc::series {

// Reads the series of `bytes` (UTF-8 with or without byte-order mark, or
// Windows-1252). `fileName` becomes Source.Table; the caller sets
// Source.Base and Source.Retrieved. Ends in:
// - Ambiguous with the choices when the file holds several value columns
//   (Kind "column", Code "1", "2", ...) or, in a data export, several codes
//   of a dimension (Kind "dimension <column>"), and the selection picks none;
// - Content for a figure that does not read or lies outside 0..99999,99
//   (the message names the line), a yearly figure, months mixed with
//   quarters, or no monthly or quarterly figure at all;
// - None with the months in ascending order, each once (a later line for
//   the same month replaces an earlier one), restricted to selection.From
//   .. selection.To. Missing values (".", "-", empty) and zero figures are
//   no figure; quarters stand at their first month.
TSeriesReadResult ReadSeriesCsv(std::string_view bytes, const TSeriesSelection& selection,
                                std::string_view fileName);

}  // namespace pc::series
