// There is no feedback server behind this page yet: the form only checks the input
// and thanks the user in place.
(function () {
  const form = document.getElementById('say');
  const text = document.getElementById('text');
  const err = document.getElementById('err');
  const left = document.getElementById('left');
  const thanks = document.getElementById('thanks');

  function count() { left.textContent = text.value.length + ' / 500'; }
  text.addEventListener('input', function () {
    count();
    if (text.value.trim()) { err.textContent = ''; text.classList.remove('bad'); }
  });

  form.addEventListener('submit', function (e) {
    e.preventDefault();
    if (!text.value.trim()) {
      err.textContent = '请填写反馈内容。';
      text.classList.add('bad');
      text.focus();
      return;
    }
    form.hidden = true;
    thanks.hidden = false;
    document.getElementById('again').focus();
  });

  document.getElementById('again').addEventListener('click', function () {
    form.reset();
    count();
    thanks.hidden = true;
    form.hidden = false;
    text.focus();
  });
})();
