// What the user types into the quick launcher against any name: the one-pass classes ranking uses agree with
// walking the text (which also finds the marks), the letter filter never rejects a match, marks lie inside
// the text, and neither takes more than a moment on long names full of polyphones.
// Input: one byte of fuzzy rules, then the name and the query separated by the first newline.
#include "FuzzCheck.h"

#include "logic/quick/Matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const unsigned fuzzy = data[0];
    const QString text = QString::fromUtf8(FuzzBytes(data + 1, size - 1));
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    if (split < 0)
        return 0;
    const QString folded = quick::FoldForMatch(text.left(split));
    const quick::Query query(text.mid(split + 1), fuzzy);
    for (const quick::MatchClass worst :
         {quick::MatchClass::Exact, quick::MatchClass::Prefix, quick::MatchClass::WordStart,
          quick::MatchClass::Substring, quick::MatchClass::Subsequence}) {
        const quick::Match walked = quick::MatchTextUpTo(query, folded, worst, true);
        const quick::MatchClass classed = quick::ClassOf(query, folded, worst);
        FUZZ_CHECK(walked.kind == classed,
                   folded << query.text() << int(worst) << int(walked.kind) << int(classed));
        for (const quick::Mark& mark : walked.marks)
            FUZZ_CHECK(mark.from >= 0 && mark.length > 0 && mark.from + mark.length <= folded.size(),
                       folded << query.text() << mark.from << mark.length);
        if (walked.matched())
            FUZZ_CHECK(query.mayMatch(folded, quick::LetterMask(folded)), folded << query.text());
    }
    return 0;
}
