// A single note kept in localStorage; saved a moment after typing stops so a fast typist
// does not write the storage on every key.
(function () {
  const KEY = 'nimbo.notepad.text';
  const text = document.getElementById('text');
  const stats = document.getElementById('stats');
  const saved = document.getElementById('saved');
  let timer = 0;

  function count(s) {
    const chars = Array.from(s.replace(/\s/g, '')).length;
    // A Chinese character counts as one word; Latin words are runs of letters and digits.
    const han = (s.match(/\p{Script=Han}/gu) || []).length;
    const latin = (s.match(/[A-Za-z0-9_'’-]+/g) || []).length;
    const lines = s === '' ? 0 : s.split('\n').length;
    return { chars, words: han + latin, lines };
  }
  function show() {
    const c = count(text.value);
    stats.textContent = c.chars + ' 字 · ' + c.words + ' 词 · ' + c.lines + ' 行';
  }
  function save() {
    try { localStorage.setItem(KEY, text.value); saved.textContent = '已自动保存'; }
    catch (e) { saved.textContent = '无法保存'; }
  }

  try { text.value = localStorage.getItem(KEY) || ''; } catch (e) { /* storage off: start empty */ }
  show();
  text.addEventListener('input', function () {
    show();
    saved.textContent = '正在保存…';
    clearTimeout(timer);
    timer = setTimeout(save, 400);
  });
  window.addEventListener('beforeunload', save);
  // Clearing asks for a second click instead of a dialog box, which not every window shows.
  const clear = document.getElementById('clear');
  let armed = 0;
  clear.addEventListener('click', function () {
    if (text.value && !armed) {
      clear.textContent = '再点一次确认';
      armed = setTimeout(function () { armed = 0; clear.textContent = '清空'; }, 3000);
      return;
    }
    clearTimeout(armed); armed = 0; clear.textContent = '清空';
    text.value = '';
    save(); show(); text.focus();
  });
  document.getElementById('copy').addEventListener('click', function () {
    text.select();
    if (navigator.clipboard) navigator.clipboard.writeText(text.value).catch(function () { document.execCommand('copy'); });
    else document.execCommand('copy');
    saved.textContent = '已复制';
  });
  text.focus();
})();
