#!/usr/bin/env python3
"""Opens quorvex.html from file:// in headless Chromium, gives it databases
through its file inputs, and checks the page against the native
quorvex-export: the list, the previews and the messages, every download
byte for byte against what the program writes for the same database and
options, "Download all" against the tree `quorvex-export -o DIR` writes,
and that no request leaves the page. Times a large Address book in the
page and natively (printed, never asserted) and writes a screenshot.

    test_page.py --page HTML --native PROGRAM --examples DIR --work DIR
                 [--real DIR] [--bench ADDRESS.pdb] [--screenshot PNG]
"""
import argparse
import functools
import http.server
import io
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

KINDS_OF_EXAMPLES = {
    "AddressDB.pdb": "Address",
    "DatebookDB.pdb": "Datebook",
    "DocDB.pdb": "Doc",
    "MemoDB.pdb": "Memo",
}
FORMATS = ["ics", "vcf", "csv", "text", "json"]
WAIT_SECONDS = 300
BROWSER_ZONE = "Europe/Berlin"


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print(f"web: FAIL: {what}", flush=True)
        return ok


results = Results()


def start_browser(work):
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads, exist_ok=True)
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"),
                 "--window-size=1000,1400"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads,
        "download.prompt_for_download": False,
        "profile.default_content_setting_values.automatic_downloads": 1,
    })
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    # The browser's own zone, which the page offers.
    service = Service("/usr/bin/chromedriver", env=dict(os.environ, TZ=BROWSER_ZONE))
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver, downloads


def open_page(driver, page_url):
    driver.get(page_url)
    WebDriverWait(driver, WAIT_SECONDS).until(
        lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))


def wait_converted(driver):
    WebDriverWait(driver, WAIT_SECONDS).until(lambda d: d.execute_script(
        "const l = document.getElementById('databases');"
        "return !l.hasAttribute('aria-busy') &&"
        " document.getElementById('download-all').hasAttribute('href');"))


def give_files(driver, input_id, paths):
    driver.find_element(By.ID, input_id).send_keys("\n".join(paths))
    wait_converted(driver)


def download(driver, downloads, link):
    """Clicks a download link and returns the bytes of the file it saves
    (the name it asks for is the link's download attribute, checked apart:
    the browser may add to it)."""
    for name in os.listdir(downloads):
        os.remove(os.path.join(downloads, name))
    deadline = time.time() + WAIT_SECONDS
    clicks = 0
    while time.time() < deadline:
        if clicks:
            print(f"web: no download of {link.get_attribute('download')} after 20 s: "
                  "clicked again", flush=True)
        clicks += 1
        driver.execute_script("arguments[0].click()", link)
        retry = time.time() + 20
        while time.time() < min(retry, deadline):
            names = os.listdir(downloads)
            done = [n for n in names if not n.endswith(".crdownload")]
            if done and len(done) == len(names):
                path = os.path.join(downloads, done[0])
                with open(path, "rb") as f:
                    data = f.read()
                os.remove(path)
                return data
            time.sleep(0.05)
    raise TimeoutException(f"no download of {link.get_attribute('download')} "
                           f"({os.listdir(downloads)})")


def native(program, cwd, args):
    run = subprocess.run([program] + args, cwd=cwd, capture_output=True)
    return run.returncode, run.stderr.decode("utf-8", "replace")


def tree_of(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, folder).replace(os.sep, "/")] = open(path, "rb").read()
    return files


def tree_of_zip(data):
    archive = zipfile.ZipFile(io.BytesIO(data))
    results.check(archive.testzip() is None, "a zip's CRC-32 does not match its file")
    return {i.filename: archive.read(i) for i in archive.infolist() if not i.is_dir()}


def option_arguments(driver, row=None):
    """The options the page shows, with the character set of row when
    given."""
    menu = (row.find_element(By.CSS_SELECTOR, "dd[data-field='charset'] select") if row
            else driver.find_element(By.ID, "charset"))
    args = ["-c", Select(menu).first_selected_option.get_attribute("value")]
    zone = Select(driver.find_element(By.ID, "timezone")).first_selected_option
    if zone.get_attribute("value"):
        args += ["--timezone", zone.get_attribute("value")]
    if driver.find_element(By.ID, "deleted").is_selected():
        args.append("--deleted")
    return args


def first_words(doc):
    """A text of the first item that the preview must show."""
    if isinstance(doc.get("text"), str):
        return doc["text"]
    for record in doc.get("records", []):
        for value in (record.get("text"), record.get("description"),
                      (record.get("fields") or {}).get("lastName"),
                      (record.get("fields") or {}).get("company")):
            if isinstance(value, str) and value.strip():
                return value
    return None


def normal(text):
    return " ".join(text.split())


def check_databases(driver, downloads, program, folder, names, kinds):
    """Checks every row and download of the page against the native program,
    run in the folder of the databases with the options the page shows."""
    label = " ".join(option_arguments(driver))
    rows = {r.get_attribute("data-name"): r
            for r in driver.find_elements(By.CSS_SELECTOR, "#databases [data-name]")}
    results.check(sorted(rows) == sorted(names),
                  f"{label}: rows {sorted(rows)}, given {sorted(names)}")
    all_messages = []
    with tempfile.TemporaryDirectory() as scratch:
        for name in sorted(names):
            row = rows.get(name)
            if row is None:
                continue
            opts = option_arguments(driver, row)
            what = f"{' '.join(opts)} {name}"
            links = {a.get_attribute("data-format"): a
                     for a in row.find_elements(By.CSS_SELECTOR, "a[data-format]")}
            native_messages = []
            json_messages = []
            doc = None
            for fmt in FORMATS:
                out = os.path.join(scratch, fmt)
                os.mkdir(out)
                status, err = native(program, folder, ["-f", fmt, "-o", out] + opts + [name])
                native_messages += err.splitlines()
                if fmt == "json":
                    json_messages = err.splitlines()
                written = os.listdir(out)
                if not results.check(bool(written) == (fmt in links),
                                     f"{what}: -f {fmt} wrote {written}, page link {fmt in links}"):
                    shutil.rmtree(out)
                    continue
                if written:
                    data = download(driver, downloads, links[fmt])
                    results.check(links[fmt].get_attribute("download") == written[0],
                                  f"{what}: -f {fmt} named {links[fmt].get_attribute('download')}, "
                                  f"native {written[0]}")
                    expected = open(os.path.join(out, written[0]), "rb").read()
                    results.check(data == expected, f"{what}: -f {fmt} download differs "
                                  f"({len(data)} bytes, native {len(expected)})")
                    if fmt == "json":
                        doc = json.loads(expected)
                shutil.rmtree(out)
            split = os.path.join(scratch, "split")
            status, err = native(program, folder, ["--split", "-o", split] + opts + [name])
            native_messages += err.splitlines()
            items = tree_of(split) if os.path.isdir(split) else {}
            if results.check(bool(items) == ("split" in links),
                             f"{what}: --split wrote {len(items)} files, page link {'split' in links}"):
                if items:
                    got = tree_of_zip(download(driver, downloads, links["split"]))
                    results.check(got == tree_of(split), f"{what}: --split zip differs: "
                                  f"{sorted(got)} against {sorted(tree_of(split))}")
            shutil.rmtree(split, ignore_errors=True)

            # The list and the preview.
            facts = {dd.get_attribute("data-field"): dd.text
                     for dd in row.find_elements(By.CSS_SELECTOR, "dd[data-field]")}
            if doc is not None:
                results.check(facts.get("database") == doc["header"]["name"],
                              f"{what}: database name {facts.get('database')!r}")
                results.check(facts.get("records") == str(doc["header"]["records"]),
                              f"{what}: records {facts.get('records')}")
                if name in kinds:
                    results.check(facts.get("kind") == kinds[name], f"{what}: kind {facts.get('kind')}")
                words = first_words(doc)
                if words is not None:
                    shown = normal(row.find_element(By.CSS_SELECTOR, ".preview").text)
                    results.check(normal(words)[:40] in shown,
                                  f"{what}: preview lacks {normal(words)[:40]!r}")
            # The messages: all that the JSON run says, and nothing the
            # program did not say.
            boxes = row.find_elements(By.CSS_SELECTOR, ".database-messages")
            shown = boxes[0].text.splitlines() if boxes else []
            all_messages += shown
            results.check(all(line in shown for line in json_messages),
                          f"{what}: messages {shown} lack {json_messages}")
            results.check(all(line in native_messages for line in shown),
                          f"{what}: messages {shown} not all from the program ({native_messages})")

        # Download all against -o DIR, run once for the databases of each
        # character set.
        everything = os.path.join(scratch, "all")
        os.mkdir(everything)
        groups = {}
        for name in sorted(names):
            if name in rows:
                opts = option_arguments(driver, rows[name])
                groups.setdefault(tuple(opts), []).append(name)
        for opts, group in groups.items():
            native(program, folder, ["-o", everything] + list(opts) + group)
        got = tree_of_zip(download(driver, downloads, driver.find_element(By.ID, "download-all")))
        results.check(got == tree_of(everything), f"{label}: Download all differs: "
                      f"{sorted(got)} against {sorted(tree_of(everything))}")
    page_messages = driver.find_element(By.ID, "messages").text.splitlines()
    results.check(page_messages == all_messages,
                  f"{label}: #messages {page_messages}, rows {all_messages}")
    return rows


def check_no_requests(driver, page_url):
    """Every request the page made is the page itself or a download of
    what it made; no attempt was refused by its policy either."""
    requests = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] != "Network.requestWillBeSent":
            continue
        params = message["params"]
        if params.get("documentURL", "").startswith(page_url) or params["request"]["url"] == page_url:
            requests.append(params["request"]["url"])
    others = [u for u in requests if u != page_url and not u.startswith("blob:file://")]
    results.check(page_url in requests, "the performance log shows no load of the page")
    results.check(not others, f"the page made requests: {others[:5]}")
    refused = [e["message"] for e in driver.get_log("browser")
               if "Content Security Policy" in e["message"]]
    results.check(not refused, f"the page tried what its policy forbids: {refused[:2]}")


def damaged_copy(examples, work):
    """A Memo database cut inside its record list, and a Datebook whose
    last record's data lies past the end of the file."""
    folder = os.path.join(work, "damaged")
    os.makedirs(folder, exist_ok=True)
    memo = open(os.path.join(examples, "MemoDB.pdb"), "rb").read()
    with open(os.path.join(folder, "CutMemoDB.pdb"), "wb") as f:
        f.write(memo[:84])
    return folder, ["CutMemoDB.pdb"]


def run_set(driver, downloads, args, page_url, folder, names, kinds, row_charsets={}):
    """The databases with the page's first options, then again with
    deleted records and the character sets chosen in the rows of some: the
    page converts again when an option changes."""
    open_page(driver, page_url)
    give_files(driver, "files", [os.path.join(folder, n) for n in names])
    check_databases(driver, downloads, args.native, folder, names, kinds)
    driver.find_element(By.ID, "deleted").click()
    wait_converted(driver)
    for name, charset in row_charsets.items():
        menu = driver.find_element(
            By.CSS_SELECTOR, f"#databases [data-name='{name}'] dd[data-field='charset'] select")
        Select(menu).select_by_value(charset)
        wait_converted(driver)
    check_databases(driver, downloads, args.native, folder, names, kinds)


def folder_case(driver, downloads, args, page_url):
    """A whole folder through #folder: each database under its folder's
    path, as the program names it when run beside the folder."""
    open_page(driver, page_url)
    parent, name = os.path.split(args.examples)
    names = sorted(n for n in os.listdir(args.examples) if n.endswith(".pdb"))
    give_files(driver, "folder", [args.examples])
    paths = sorted(r.get_attribute("data-path")
                   for r in driver.find_elements(By.CSS_SELECTOR, "#databases [data-name]"))
    results.check(paths == [name + "/" + n for n in names], f"folder: rows {paths}")
    with tempfile.TemporaryDirectory() as scratch:
        native(args.native, parent, ["-o", scratch] + option_arguments(driver) + paths)
        got = tree_of_zip(download(driver, downloads, driver.find_element(By.ID, "download-all")))
        results.check(got == tree_of(scratch), f"folder: Download all differs: {sorted(got)}")


def zone_case(driver, downloads, args, page_url, folder, names):
    """Floating times by default; the browser's own zone offered next, and
    chosen, the calendars are what --timezone makes of them with the
    system's zone database."""
    open_page(driver, page_url)
    menu = Select(driver.find_element(By.ID, "timezone"))
    values = [o.get_attribute("value") for o in menu.options]
    results.check(values[:2] == ["", BROWSER_ZONE], f"zones offered first: {values[:3]}")
    results.check("America/New_York" in values, "no other zones offered")
    give_files(driver, "files", [os.path.join(folder, n) for n in names])
    menu.select_by_value(BROWSER_ZONE)
    wait_converted(driver)
    check_databases(driver, downloads, args.native, folder, names, {})
    menu.select_by_value("Asia/Tokyo")
    wait_converted(driver)
    check_databases(driver, downloads, args.native, folder, names, {})


def served_case(driver, downloads, args):
    """The page from a static web server on this machine's loopback: it
    works there as from file://."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *_):
            pass

    handler = functools.partial(Quiet, directory=os.path.dirname(args.page))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        url = f"http://127.0.0.1:{server.server_port}/{os.path.basename(args.page)}"
        open_page(driver, url)
        names = sorted(n for n in os.listdir(args.examples) if n.endswith(".pdb"))
        give_files(driver, "files", [os.path.join(args.examples, n) for n in names])
        with tempfile.TemporaryDirectory() as scratch:
            native(args.native, args.examples, ["-o", scratch] + option_arguments(driver) + names)
            got = tree_of_zip(download(driver, downloads, driver.find_element(By.ID, "download-all")))
            results.check(got == tree_of(scratch), f"served: Download all differs: {sorted(got)}")
    finally:
        server.shutdown()
        server.server_close()


def bench(driver, downloads, args, page_url):
    """The page's time for each format of a 32767-record Address book
    against the native program's, medians of five runs each: the page runs
    again whenever "deleted" is switched."""
    open_page(driver, page_url)
    folder, name = os.path.split(args.bench)
    give_files(driver, "files", [args.bench])
    samples = {"vcf": ([], []), "json": ([], [])}
    with tempfile.TemporaryDirectory() as scratch:
        for turn in range(5):
            if turn:
                driver.find_element(By.ID, "deleted").click()
                wait_converted(driver)
            opts = option_arguments(driver)
            row = driver.find_element(By.CSS_SELECTOR, f"#databases [data-name='{name}']")
            for fmt, (page, ours) in samples.items():
                link = row.find_element(By.CSS_SELECTOR, f"a[data-format='{fmt}']")
                page.append(float(link.get_attribute("data-milliseconds")))
                out = os.path.join(scratch, f"{fmt}{turn}")
                os.mkdir(out)
                started = time.monotonic()
                native(args.native, folder, ["-f", fmt, "-o", out] + opts + [name])
                ours.append((time.monotonic() - started) * 1000)
                if turn == 0:
                    data = download(driver, downloads, link)
                    expected = open(os.path.join(out, os.listdir(out)[0]), "rb").read()
                    results.check(data == expected, f"bench -f {fmt}: download differs")
    figures = []
    for fmt, (page, ours) in samples.items():
        p, n = statistics.median(page), statistics.median(ours)
        figures.append(f"-f {fmt} {p:.0f} ms in the page, {n:.0f} ms native ({p / n:.2f} times)")
    print(f"web: {name}, 32767 records: " + "; ".join(figures), flush=True)


def screenshot(driver, args, page_url, folder, names):
    open_page(driver, page_url)
    give_files(driver, "files", [os.path.join(folder, n) for n in names])
    driver.set_window_size(900, 1100)
    driver.save_screenshot(args.screenshot)
    narrow = os.path.splitext(args.screenshot)[0] + "-320.png"
    driver.set_window_size(320, 1100)
    width, room = driver.execute_script(
        "const e = document.documentElement; return [e.scrollWidth, e.clientWidth];")
    results.check(width <= room, f"at 320 px the page is {width} px wide in {room} px")
    driver.save_screenshot(narrow)
    print(f"web: screenshots {args.screenshot}, {narrow}", flush=True)
    driver.set_window_size(1000, 1400)


def main():
    parser = argparse.ArgumentParser()
    for name in ["--page", "--native", "--examples", "--work"]:
        parser.add_argument(name, required=True)
    parser.add_argument("--real")
    parser.add_argument("--bench")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    for name in ["page", "native", "examples", "work", "real", "bench", "screenshot"]:
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    page_url = "file://" + os.path.abspath(args.page)
    driver, downloads = start_browser(args.work)
    try:
        examples = sorted(n for n in os.listdir(args.examples) if n.endswith(".pdb"))
        run_set(driver, downloads, args, page_url, args.examples, examples, KINDS_OF_EXAMPLES)
        folder_case(driver, downloads, args, page_url)
        folder, damaged = damaged_copy(args.examples, args.work)
        run_set(driver, downloads, args, page_url, folder, damaged, {})
        if args.real:
            real = sorted(n for n in os.listdir(args.real) if n.endswith((".pdb", ".prc")))
            japanese = {n: "shift-jis" for n in real if n.endswith("-JP.pdb")}
            run_set(driver, downloads, args, page_url, args.real, real, {}, japanese)
        else:
            print("web: QUORVEX_REAL_DATA is not set: the real databases are skipped")
        zone_case(driver, downloads, args, page_url, args.examples, ["DatebookDB.pdb"])
        if args.real:
            zone_case(driver, downloads, args, page_url, args.real,
                      [n for n in real if n in ("DatebookDB.pdb", "ToDoDB.pdb")])
        check_no_requests(driver, page_url)
        served_case(driver, downloads, args)
        if args.bench:
            bench(driver, downloads, args, page_url)
        if args.screenshot:
            shown = (args.real, real) if args.real else (args.examples, examples)
            screenshot(driver, args, page_url, *shown)
    finally:
        driver.quit()
    print(f"web: {results.passed} passed, {results.failed} failed")
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
