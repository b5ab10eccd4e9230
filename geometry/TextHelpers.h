#pragma once
// Texts: lines of multi-line texts, the file form of strings and the single-byte code page.

#include <string>
#include <string_view>
#include <vector>

class CBinaryReader;
class CBinaryWriter;

// Number of lines of a text: 0 when empty, else the line feeds + 1.
int CountTextLines(std::string_view text);

// Line k (from 0) of text into line, without its line feed; 0 when the text has no line k.
int GetTextLine(std::string& line, std::string_view text, int k);

// The lines of a text as pages print them: a line ends at CR LF, LF or a lone CR, the end
// marks go and every other character stays. The empty text has no line.
std::vector<std::string_view> SplitPrintedLines(std::string_view text);

// Project files hold texts in the single-byte Windows-1252 code page; the program holds UTF-8.
std::string ToWindows1252(std::string_view utf8);
std::string FromWindows1252(std::string_view bytes);
// The first character of a UTF-8 text that the code page cannot hold (as UTF-8), or the empty
// text when every character fits; ToWindows1252 would turn such a character into '?'.
std::string FindUnstorableCharacter(std::string_view utf8);

// A text in the file: a 32-bit count of the bytes + 1, the bytes, one zero byte.
void WriteString(CBinaryWriter& file, std::string_view text);

// Reads a text written by WriteString. Fails the reader (text left empty) when the count
// promises more bytes than the file holds.
bool ReadString(CBinaryReader& file, std::string& text);
