#pragma once

// The fixed texts of the window.

namespace varnok {

// The problem, where it comes from and what each button does: five
// paragraphs separated by empty lines.
inline constexpr char DescriptionText[] =
    "Varnok's \"Toy\" Problem - from Varnok's article \"Are Toy Problems Useful?\", published in "
    "1977 in a computing magazine.\n"
    "\n"
    "The task: find the integers for which the sum of the N-th powers of their digits equals the "
    "number itself. For N = 3 one solution is 370 = 3^3 + 7^3 + 0^3 = 27 + 343 + 0 = 370. "
    "Problems that look useless build skill at solving problems, and the writer found that true "
    "of this one. The buttons at the right show three of the five methods tried; the other two "
    "failed.\n"
    "\n"
    "Button 1 tests every permutation with repeats of N digits (\"Brute Force 1\"), practical "
    "up to about N = 8.\n"
    "\n"
    "Button 2 is a second way of generating the tuples with repeats: it simply counts through "
    "all the numbers from a starting point up to a limit. In the published examples every "
    "exponent N had solutions of N digits. The writer spent hours trying to prove that this "
    "always holds, without success, and Button 2 shows at least one case where it does not.\n"
    "\n"
    "Button 3 is the best method: it solves N = 10 in under 2 seconds, where Button 1 needs 30 "
    "minutes and Button 2 about 2 hours. How it works is held back, to be revealed separately, "
    "for readers who would like to work on the puzzle themselves.";

// How method 3 works, one line, shown on request after a method 3 run.
inline constexpr char ExplanationText[] =
    "Button 3 Explanation: this is the most efficient technique found, and it came in a rare "
    "moment of sudden insight. For each combination with repeats of n digits it forms the sum of "
    "the N-th powers of the digits. It builds a signature, an array of 10 counts of the digits 0 "
    "to 9, for the combination and another for the sum. When the two signatures agree, some "
    "permutation of the combination equals the sum, and that permutation is the sum itself. "
    "Before a solution is reported the sum of powers is computed again, a double check against "
    "a coding error. The method is orders of magnitude faster than those of Button 1 and "
    "Button 2.";

// The credit line; %1 is the maker's web site.
inline constexpr char CreditText[] = "A puzzle from Varnok  -  more at %1";

}  // namespace varnok
