/*
 * Sends a text to the output by its length alone.
 */
#include "convert/text_writer.h"

#include "output/standard_output.h"

void writeText(const RecordText& text) { writeOut(text.bytes, text.length); }
