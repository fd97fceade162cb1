#pragma once
// Texts that come from data files or from the user end up in generated
// pages. These helpers write them so that no name can break the page: the
// five markup characters become entities, every character beyond ASCII a
// numeric reference (the page then shows it whatever code page the browser
// assumes), and a link target that is not a web or mail address is no link.

#include <string>
#include <string_view>

namespace zarn {

// Text content and attribute values (UTF-8 in, ASCII out): & < > " ' as
// entities, non-ASCII characters as &#nnn;. Malformed UTF-8 bytes become "?".
std::string HtmlText(std::string_view utf8);

// True for targets starting with "http://", "https://" or "mailto:" in any
// case, followed by at least one character.
bool LinkZielErlaubt(std::string_view ziel);

// An attribute value as written after "HREF=": unchanged when it holds only
// characters that are safe without quotes, otherwise in double quotes with
// HtmlText applied.
std::string HrefWert(std::string_view ziel);

// "<A HREF=" + target + ">" + inner + "</A>" (tag spelling as given) when the
// target is allowed, otherwise the inner text alone. `inner` is already HTML.
std::string Verweis(std::string_view ziel, std::string_view innen, std::string_view endTag = "</A>",
                    std::string_view anfang = "<A HREF=");

// A value of a query string: blanks as "+", letters, digits and -._~ as
// they are, every other byte (Windows-1252) as %XX.
std::string Abfragewert(std::string_view utf8);

} // namespace zarn
