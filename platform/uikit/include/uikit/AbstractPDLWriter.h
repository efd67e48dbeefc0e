// The name the older fax libraries give the host's writer. Their job lines go through its two
// appends: a character text (insertRawData) and a text object (writePDLLine), each written at
// the call in call order.
#pragma once

class PostscriptPDLWriter;
using AbstractPDLWriter = PostscriptPDLWriter;
