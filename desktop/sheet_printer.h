#pragma once

#include "engine/drill_sheet.h"

#include <QString>

class QPagedPaintDevice;
class DesktopWindow;

// The drill's sheet on paper: A4 portrait, a title line with the mode, count and seed and
// how to show the same drill, the pupil's class, number and name, the questions numbered
// as on screen in the panel's notation, in two columns with room to write (twelve on the
// first page), and the answers on a page of their own.

// Paints `sheet` on `device` (a printer or a PDF), from its first page on.
void paintSheet(QPagedPaintDevice& device, const DrillSheet& sheet);

// Writes `sheet` into the PDF file `path`; false when it cannot be written.
bool writeSheetPdf(const QString& path, const DrillSheet& sheet);

// Opens the print dialog's preview of the sheet of the window's next drill (which then
// starts from the sheet's seed); nothing while a drill runs.
void previewSheet(DesktopWindow& window);

