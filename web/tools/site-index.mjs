// Lists what the built page is made of: samples/index.json (the sample lists, for the
// page) and files.json (every file, for the service worker, into which the hash of them
// all is written: a new build is a new service worker).
//   node web/tools/site-index.mjs SITE_FOLDER
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";

const site = process.argv[2];
const samples = readdirSync(join(site, "samples")).filter((n) => n.toLowerCase().endsWith(".txt")).sort();
writeFileSync(join(site, "samples", "index.json"), JSON.stringify(samples));

const files = [];
const walk = (folder) => {
  for (const name of readdirSync(folder).sort()) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) walk(path);
    else files.push(relative(site, path).split("\\").join("/"));
  }
};
walk(site);
const cached = files.filter((f) => f !== "sw.js");
const hash = createHash("sha256");
for (const file of cached) hash.update(file).update(readFileSync(join(site, file)));
writeFileSync(join(site, "files.json"), JSON.stringify(["./", ...cached]));
const worker = join(site, "sw.js");
writeFileSync(worker, readFileSync(worker, "utf8").replace("BUILD-VERSION", hash.digest("hex").slice(0, 16)));
