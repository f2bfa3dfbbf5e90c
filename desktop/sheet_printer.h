#pragma once

#include "engine/drill_sheet.h"

#include <QString>

#include <string>

class QPagedPaintDevice;
class DesktopWindow;

// The drill's sheet on paper: A4 portrait, a title line with the mode, count and seed and
// how to show the same drill, the pupil's class, number and name, the questions numbered
// as on screen in the panel's notation, in two columns with room to write (twelve on the
// first page), and the answers on a page of their own.

// Paints `sheet` on `device` (a printer or a PDF), from its first page on.
void paintSheet(QPagedPaintDevice& device, const DrillSheet& sheet);

// Writes `sheet` into the PDF file `path` (its name in the system's bytes) whole or not at
// all (writeWholeFile); 0, or the errno of what failed.
int writeSheetPdf(const std::string& path, const DrillSheet& sheet);

// Opens the print dialog's preview of the sheet of the window's next drill (which then
// starts from the sheet's seed); nothing while a drill runs. Printed into a PDF file, the
// sheet is written as writeSheetPdf writes it, a message box saying what failed.
void previewSheet(DesktopWindow& window);

