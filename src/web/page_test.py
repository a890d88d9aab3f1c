#!/usr/bin/env python3
"""The page in headless Chromium, driven over the DevTools protocol on a pipe.

Checks that a link with &run=tests shows the same verdicts and times as `lindar-run test` on the same
files, that a link made by "Jaga linki" opens each example again, and that broken links only give a
message. The page's files are served from a local HTTP server on a free port.

usage: page_test.py PAGE_DIR EXAMPLES_DIR LINDAR_RUN
"""
import functools
import http.server
import json
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

BROWSER_FLAGS = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
                 '--window-size=1400,1000']
TIMEOUT = 60  # seconds for any one wait; the whole test takes a few seconds


class Browser:
    """Headless Chromium with one page; commands go over fds 3 and 4 as NUL-ended JSON messages."""

    def __init__(self, profile):
        to_browser, self._write = os.pipe()
        self._read, from_browser = os.pipe()

        def pipes_as_3_and_4():
            # Through copies above 4, since dup2 onto the same number would keep its close-on-exec flag.
            os.setpgrp()  # its own process group, so that close() ends its helpers too
            reading, writing = os.dup(to_browser), os.dup(from_browser)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        flags = BROWSER_FLAGS + ['--user-data-dir=' + profile]
        if os.geteuid() == 0:
            flags.append('--no-sandbox')  # Chromium refuses to run as root with its sandbox
        self._process = subprocess.Popen(['chromium'] + flags + ['about:blank'], preexec_fn=pipes_as_3_and_4,
                                         close_fds=False, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self._buffer = b''
        self._next_id = 0
        target = self.call('Target.createTarget', url='about:blank')['targetId']
        self._session = self.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']

    def close(self):
        """Asks the browser to quit, then ends what is left of its process group (renderers, zygote)."""
        try:
            self.call('Browser.close')
            self._process.wait(timeout=10)
        except (OSError, RuntimeError, subprocess.TimeoutExpired):
            pass
        try:
            os.killpg(self._process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self._process.wait()
        os.close(self._write)
        os.close(self._read)

    def _message(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._read, 1 << 16)
            if not chunk:
                raise RuntimeError('the browser closed its pipe')
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        os.write(self._write, json.dumps(message).encode() + b'\0')
        while True:
            answer = self._message()
            if answer.get('id') == self._next_id:
                if 'error' in answer:
                    raise RuntimeError(f'{method}: {answer["error"]}')
                return answer['result']

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', self._session, expression=expression, returnByValue=True,
                           awaitPromise=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise RuntimeError(f'timed out waiting for {expression}')

    def open(self, url):
        """Loads url afresh (through about:blank, so that a change of the fragment alone loads the page too)
        and waits until the page has started and handled its fragment."""
        self.call('Page.navigate', self._session, url='about:blank')
        self.wait_for("location.href === 'about:blank'")
        self.call('Page.navigate', self._session, url=url)
        state = self.wait_for("document.body && document.body.dataset.state !== 'loading' && "
                              "document.body.dataset.state")
        if state != 'ready':
            raise RuntimeError(f'{url}: the page did not start ({state})')


# What the page shows of the open machine and test set, read from the DOM.
SNAPSHOT = """JSON.stringify({
  machine: document.getElementById('table').innerText,
  description: document.getElementById('description').value,
  taskType: document.getElementById('taskTypeName').textContent,
  tests: [...document.querySelectorAll('#tests tbody tr')].map(tr => [tr.cells[1].textContent, tr.cells[2].textContent, tr.title]),
})"""

RESULTS = """JSON.stringify([...document.querySelectorAll('#tests tbody tr')].map(tr => [
  tr.dataset.position, tr.dataset.verdict, tr.cells[3].textContent, tr.cells[4].textContent]))"""

BLIND_RUN = """JSON.stringify({
  stop: document.getElementById('stopReason').textContent,
  comment: document.getElementById('comment').textContent,
  verdict: +document.getElementById('report').dataset.verdict,
  time: +document.getElementById('timeMoment').textContent,
  test: (tr => ({tape: tr.cells[1].textContent, answer: tr.cells[2].textContent, ...tr.dataset}))(
    document.querySelector('#tests tbody tr')),
})"""

MESSAGES = "[...document.querySelectorAll('#messages .message')].map(m => m.textContent).join('\\n')"


def lindar_run_test(lindar_run, machine, tests):
    """The per-test lines of `lindar-run test`: [position, verdict, time, text]."""
    out = subprocess.run([lindar_run, 'test', machine, tests], capture_output=True, text=True, timeout=TIMEOUT)
    if out.returncode not in (0, 1):
        raise RuntimeError(f'lindar-run test failed: {out.stderr}')
    return [line.split('\t') for line in out.stdout.splitlines() if not line.startswith('total:')]


def lindar_run_run(lindar_run, machine, test):
    """The stop text, comment, verdict and time of `lindar-run run` on the test the page showed."""
    out = subprocess.run([lindar_run, 'run', machine, '--tape', test['tape'], '--head', test['initialHead'],
                          '--answer', test['answer'], '--answer-head', test['answerHead'],
                          '--limit', test['timeLimit'], '--json'], capture_output=True, text=True, timeout=TIMEOUT)
    if out.returncode not in (0, 1):
        raise RuntimeError(f'lindar-run run failed: {out.stderr}')
    result = json.loads(out.stdout)
    return {key: result[key] for key in ('stop', 'comment', 'verdict', 'time')}


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


class Checks:
    def __init__(self):
        self.count = 0
        self.failures = 0

    def expect(self, condition, what):
        print(('ok    ' if condition else 'FAIL  ') + what)
        self.count += 1
        if not condition:
            self.failures += 1


def main():
    page_dir, examples_dir, lindar_run = sys.argv[1:4]
    if not os.path.exists(os.path.join(page_dir, 'index.html')):
        print(f'the page is not built: {page_dir}/index.html is missing (scripts/web builds it)')
        return 1
    examples = sorted(f[:-4] for f in os.listdir(examples_dir) if f.endswith('.lnd'))
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix='lindar-web-', ignore_cleanup_errors=True) as profile:
        browser = Browser(profile)
        server = serve(page_dir)
        base = f'http://127.0.0.1:{server.server_address[1]}/index.html'
        try:
            # A teacher's link to a finished run of the tests shows lindar-run's verdicts and times.
            browser.open(base + '#example=yhend-liitmine&run=tests')
            shown = json.loads(browser.evaluate(RESULTS))
            expected = lindar_run_test(lindar_run, os.path.join(examples_dir, 'yhend-liitmine.lnd'),
                                       os.path.join(examples_dir, 'yhend-liitmine.tes'))
            checks.expect(len(expected) > 0 and shown == expected,
                          f'yhend-liitmine &run=tests: the page {shown} equals lindar-run test {expected}')
            checks.expect('Vivuriz orado läbis testi edukalt!' in browser.evaluate('document.body.innerText'),
                          'the comments are in the page text')

            # &run=blind runs the first test of the set blindly: the report is lindar-run run's on that test.
            browser.open(base + '#example=yhend-liitmine&run=blind')
            report = json.loads(browser.evaluate(BLIND_RUN))
            test = report.pop('test')
            run = lindar_run_run(lindar_run, os.path.join(examples_dir, 'yhend-liitmine.lnd'), test)
            checks.expect(report == run, f'yhend-liitmine &run=blind: the page {report} equals lindar-run run {run}')

            # "Jaga linki" of each example gives a link that opens the example again.
            for name in examples:
                browser.open(f'{base}#example={name}')
                before = browser.evaluate(SNAPSHOT)
                browser.evaluate("document.getElementById('link').value = ''; document.getElementById('share').click()")
                link = browser.wait_for("document.getElementById('link').value")
                browser.open(link)
                after = browser.evaluate(SNAPSHOT)
                checks.expect(before == after and json.loads(after)['tests'],
                              f'{name}: its shared link ({len(link)} characters) opens it again')
                checks.expect(browser.evaluate(MESSAGES) == '', f'{name}: opening it shows no message')
                if name == 'yhend-liitmine':
                    checks.expect(len(link) < 2000, f'{name}: its link is shorter than 2000 characters')
                    # The same link with &run=tests runs the tests of the link's set at once.
                    browser.open(link + '&run=tests')
                    checks.expect(json.loads(browser.evaluate(RESULTS)) == expected,
                                  f'{name}: its shared link with &run=tests gives lindar-run test\'s results')

            # A broken link or an unknown example gives a message and leaves the page working.
            for fragment, message in [('m=not*base64', 'Lingis olevat masinat ei õnnestunud lugeda'),
                                      ('m=AAAA', 'Lingis olevat masinat ei õnnestunud lugeda'),
                                      ('example=../index', 'Näidet "../index" ei ole.')]:
                browser.open(f'{base}#{fragment}&run=tests')
                checks.expect(message in browser.evaluate(MESSAGES), f'#{fragment}: shows "{message}"')
        finally:
            server.shutdown()
            browser.close()
    print(f'page_test: {checks.count} checks, {checks.failures} of them failed')
    return 1 if checks.failures else 0


if __name__ == '__main__':
    sys.exit(main())
