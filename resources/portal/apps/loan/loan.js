// Repayment plans. Equal instalments (等额本息) pay the same every month; equal principal
// (等额本金) repays a fixed share of the principal plus the interest on what is left.
function loanPlan(principal, months, yearRate, way) {
  const r = yearRate / 100 / 12;
  const rows = [];
  let left = principal;
  if (way === 'pi') {
    const pay = r === 0 ? principal / months : principal * r * Math.pow(1 + r, months) / (Math.pow(1 + r, months) - 1);
    for (let k = 1; k <= months; k++) {
      const interest = left * r;
      const part = k === months ? left : pay - interest;   // the last month clears the rounding rest
      left -= part;
      rows.push({ k: k, pay: part + interest, principal: part, interest: interest, left: Math.max(0, left) });
    }
  } else {
    const part = principal / months;
    for (let k = 1; k <= months; k++) {
      const interest = left * r;
      left -= part;
      rows.push({ k: k, pay: part + interest, principal: part, interest: interest, left: Math.max(0, left) });
    }
  }
  const totalInterest = rows.reduce(function (a, x) { return a + x.interest; }, 0);
  return { rows: rows, interest: totalInterest, total: principal + totalInterest };
}
if (typeof module !== 'undefined') module.exports = loanPlan;
