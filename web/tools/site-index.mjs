// Lists what the built page is made of: samples/index.json (the sample lists, for the
// page) and files.json (every file with a hash of them all, for the service worker).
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
const hash = createHash("sha256");
for (const file of files) hash.update(file).update(readFileSync(join(site, file)));
const cached = files.filter((f) => f !== "files.json" && f !== "sw.js");
writeFileSync(
  join(site, "files.json"),
  JSON.stringify({ version: hash.digest("hex").slice(0, 16), files: ["./", ...cached] }),
);
