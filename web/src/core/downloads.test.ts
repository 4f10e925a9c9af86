import { act } from "@testing-library/react";
import { http, HttpResponse } from "msw";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { installFakeShell, type FakeShell } from "../test/fakeShell";
import { server } from "../test/server";
import {
  acceptedExtensions,
  candidateNames,
  contentTypeOf,
  downloadFile,
  downloadWithToast,
  pickFiles,
  setDownloadFolder,
  withDownloadToast,
} from "./downloads";
import { toast } from "../kit/toast";

const FILE_URL = "https://storage.oxel.test/files/report";
const DOWNLOADS = "/home/ana/Downloads";

function serveFile(body = "conteúdo", status = 200) {
  server.use(http.get(FILE_URL, () => new HttpResponse(body, { status })));
}

function decode(base64: string): string {
  return new TextDecoder().decode(Uint8Array.from(atob(base64), (character) => character.charCodeAt(0)));
}

// A shell with a store and a file system in memory, as far as downloads and the picker use them.
function shellWithFiles(existing: Record<string, string> = {}) {
  const files = new Map(Object.entries(existing));
  const store = new Map<string, unknown>();
  const shell = installFakeShell({
    "plugin:store|load": 1,
    "plugin:store|get": ({ key }) => store.get(key as string) ?? null,
    "plugin:store|set": ({ key, value }) => void store.set(key as string, value),
    "plugin:store|save": null,
    "plugin:path|resolve_directory": ({ directory }) => (directory === 7 ? DOWNLOADS : "/elsewhere"),
    "plugin:path|join": ({ paths }) => (paths as string[]).join("/"),
    "plugin:path|dirname": ({ path }) => (path as string).slice(0, (path as string).lastIndexOf("/")),
    "plugin:fs|exists": ({ path }) => files.has(path as string),
    "plugin:fs|write_file": async ({ path, data, options }) => {
      await new Promise((resolve) => setTimeout(resolve, 1));
      if ((options as { createNew?: boolean }).createNew && files.has(path as string)) {
        throw `cannot open ${String(path)}: File exists`;
      }
      files.set(path as string, decode(data as string));
    },
  });
  return { shell, files, store };
}

describe("candidateNames", () => {
  it.each([
    ["relatório.pdf", "relatório (1).pdf", "relatório (999).pdf"],
    [".env", ".env (1)", ".env (999)"],
    ["LEIAME", "LEIAME (1)", "LEIAME (999)"],
    ["foto.tar.gz", "foto.tar (1).gz", "foto.tar (999).gz"],
  ])("%s, then %s, up to %s", (name, first, last) => {
    const names = candidateNames(name);
    expect([names[0], names[1], names.at(-1), names.length]).toEqual([name, first, last, 1000]);
  });
});

describe("downloadFile inside the shell", () => {
  it("writes into the Downloads folder under free names, never over a file", async () => {
    const { shell, files } = shellWithFiles();
    serveFile("primeiro");
    await expect(downloadFile(FILE_URL, "relatório.pdf")).resolves.toEqual({ path: `${DOWNLOADS}/relatório.pdf` });
    serveFile("segundo");
    await downloadFile(FILE_URL, "relatório.pdf");
    await downloadFile(FILE_URL, "relatório.pdf");
    await downloadFile(FILE_URL, "a/b\\c.txt");

    expect(Object.fromEntries(files)).toEqual({
      [`${DOWNLOADS}/relatório.pdf`]: "primeiro",
      [`${DOWNLOADS}/relatório (1).pdf`]: "segundo",
      [`${DOWNLOADS}/relatório (2).pdf`]: "segundo",
      [`${DOWNLOADS}/a_b_c.txt`]: "segundo",
    });
    expect(shell.callsOf("plugin:fs|write_file").every((args) => (args.options as { createNew?: boolean }).createNew)).toBe(true);
  });

  it("uses the chosen download folder", async () => {
    const { files } = shellWithFiles();
    serveFile();
    await setDownloadFolder("/home/ana/Arquivos");
    await downloadFile(FILE_URL, "LEIAME");
    expect([...files.keys()]).toEqual(["/home/ana/Arquivos/LEIAME"]);
  });

  it("gives two downloads of one name started together two files", async () => {
    const { files } = shellWithFiles();
    server.use(http.get(FILE_URL, ({ request }) => new HttpResponse(new URL(request.url).searchParams.get("n"))));
    const results = await Promise.all([downloadFile(`${FILE_URL}?n=1`, "foto.png"), downloadFile(`${FILE_URL}?n=2`, "foto.png")]);
    expect(results.map((result) => result.path).sort()).toEqual([`${DOWNLOADS}/foto (1).png`, `${DOWNLOADS}/foto.png`]);
    expect([...files.values()].sort()).toEqual(["1", "2"]);
  });

  it("takes the next name when another program made the file since the test", async () => {
    const { shell, files } = shellWithFiles();
    shell.answer("plugin:fs|exists", ({ path }) => {
      const seen = files.has(path as string);
      if (path === `${DOWNLOADS}/nota.txt` && !seen) files.set(path, "de outro programa");
      return seen;
    });
    serveFile("nosso");
    await expect(downloadFile(FILE_URL, "nota.txt")).resolves.toEqual({ path: `${DOWNLOADS}/nota (1).txt` });
    expect(files.get(`${DOWNLOADS}/nota.txt`)).toBe("de outro programa");
  });

  it("refuses when every numbered name is taken", async () => {
    const taken = Object.fromEntries(candidateNames("x.pdf").map((name) => [`${DOWNLOADS}/${name}`, "old"]));
    const { shell } = shellWithFiles(taken);
    serveFile();
    await expect(downloadFile(FILE_URL, "x.pdf")).rejects.toThrow("every name for x.pdf is taken in /home/ana/Downloads");
    expect(shell.callsOf("plugin:fs|write_file")).toEqual([]);
  });

  it("rejects a failed answer or write", async () => {
    const { shell } = shellWithFiles();
    serveFile("", 404);
    await expect(downloadFile(FILE_URL, "x.pdf")).rejects.toThrow("HTTP error! status: 404");

    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    shell.answer("plugin:fs|write_file", () => {
      throw "forbidden path: /mnt/x.pdf (/mnt/x.pdf) is outside the file-access scope, the home directory";
    });
    serveFile();
    await expect(downloadFile(FILE_URL, "x.pdf")).rejects.toThrow("forbidden path");
    expect(logged).toHaveBeenCalledWith("[downloadFileDesktop] cannot write", { path: `${DOWNLOADS}/x.pdf`, folder: DOWNLOADS }, expect.anything());
  });
});

describe("downloadFile in a browser", () => {
  let clicked: { href: string; download: string; target: string }[];
  beforeEach(() => {
    clicked = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push({ href: this.href, download: this.download, target: this.target });
    });
    URL.createObjectURL = vi.fn(() => "blob:https://app.oxel.test/1");
    URL.revokeObjectURL = vi.fn();
  });

  it("saves the body through a link to it", async () => {
    serveFile();
    await expect(downloadFile(FILE_URL, "a.pdf")).resolves.toEqual({ path: null });
    expect(clicked).toEqual([{ href: "blob:https://app.oxel.test/1", download: "a.pdf", target: "" }]);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith("blob:https://app.oxel.test/1");
  });

  it("opens the address in a new tab when the download fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    serveFile("", 500);
    await expect(downloadFile(FILE_URL, "a.pdf")).rejects.toThrow("HTTP error! status: 500");
    expect(clicked).toEqual([{ href: FILE_URL, download: "a.pdf", target: "_blank" }]);
  });
});

describe("download toasts", () => {
  let loading: MockInstance<typeof toast.loading>;
  let success: MockInstance<typeof toast.success>;
  let failure: MockInstance<typeof toast.error>;
  beforeEach(() => {
    loading = vi.spyOn(toast, "loading").mockReturnValue("download-1");
    success = vi.spyOn(toast, "success").mockReturnValue("download-1");
    failure = vi.spyOn(toast, "error").mockReturnValue("download-1");
  });

  async function openFolderAction() {
    const action = success.mock.calls[0]?.[1]?.action;
    if (!action) throw new Error("the success toast has no action");
    expect(action.label).toBe("Abrir pasta");
    await act(async () => {
      action.onClick();
      await new Promise((resolve) => setTimeout(resolve, 10));
    });
  }

  it("shows loading, then success with an action that reveals the file", async () => {
    const { shell } = shellWithFiles();
    shell.answer("reveal_in_file_manager", true);
    serveFile();
    await downloadWithToast(FILE_URL, "relatório.pdf");
    expect(loading).toHaveBeenCalledWith("Baixando relatório.pdf…");
    expect(success).toHaveBeenCalledWith("Download de relatório.pdf concluído", expect.objectContaining({ id: "download-1" }));
    await openFolderAction();
    await vi.waitFor(() => expect(shell.callsOf("reveal_in_file_manager")).toEqual([{ path: `${DOWNLOADS}/relatório.pdf` }]));
    expect(shell.callsOf("plugin:shell|open")).toEqual([]);
  });

  it.each([
    ["answers false", () => false],
    [
      "fails",
      () => {
        throw "no file manager";
      },
    ],
  ])("opens the folder when revealing %s", async (_case, reveal) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { shell } = shellWithFiles();
    shell.answer("reveal_in_file_manager", reveal);
    shell.answer("plugin:shell|open", null);
    serveFile();
    await downloadWithToast(FILE_URL, "a.pdf");
    await openFolderAction();
    await vi.waitFor(() => expect(shell.callsOf("plugin:shell|open")).toEqual([{ path: DOWNLOADS }]));
  });

  it("shows an error and still rejects", async () => {
    shellWithFiles();
    serveFile("", 404);
    const download = downloadWithToast(FILE_URL, "  ");
    await expect(download).rejects.toThrow("HTTP error! status: 404");
    expect(loading).toHaveBeenCalledWith("Baixando arquivo…");
    expect(failure).toHaveBeenCalledWith("Erro ao baixar arquivo", { id: "download-1" });
  });

  it("shows a plain success for a result without a path", async () => {
    await withDownloadToast(Promise.resolve({ path: null }), "a.pdf");
    expect(success).toHaveBeenCalledWith("Download de a.pdf concluído", { id: "download-1" });
  });
});

describe("file picking", () => {
  it.each([
    ["image/*,.pdf,application/pdf", ["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "pdf"]],
    [" .DOCX , text/csv, audio/*", ["docx", "csv", "mp3", "wav", "ogg", "m4a"]],
    ["image/svg+xml,image/jpg,application/*,,", ["svg", "jpg"]],
    ["", []],
  ])("accept %j allows %j", (accept, extensions) => {
    expect(acceptedExtensions(accept)).toEqual(extensions);
  });

  it.each([
    ["Foto.JPG", "image/jpeg"],
    ["clip.mov", "video/quicktime"],
    ["planilha.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"],
    ["LEIAME", "application/octet-stream"],
  ])("%s is of type %s", (name, type) => {
    expect(contentTypeOf(name)).toBe(type);
  });

  async function pickInShell(shell: FakeShell, accept: string, multiple = false) {
    const picked = vi.fn<(files: File[]) => void>();
    pickFiles(accept, picked, { multiple }).trigger();
    await vi.waitFor(() => expect(shell.callsOf("plugin:dialog|open")).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 10));
    return picked;
  }

  it("reads the chosen files inside the shell", async () => {
    const { shell } = shellWithFiles();
    shell.answer("plugin:dialog|open", ["/home/ana/Foto.JPG", "/home/ana/notas.txt"]);
    shell.answer("plugin:fs|read_file", ({ path }) => btoa(String(path).endsWith(".txt") ? "texto" : "jpeg"));
    const picked = await pickInShell(shell, "image/*,.txt", true);

    expect(shell.callsOf("plugin:dialog|open")).toEqual([
      { multiple: true, filters: [{ name: "Arquivos", extensions: ["png", "jpg", "jpeg", "gif", "webp", "svg", "bmp", "txt"] }] },
    ]);
    await vi.waitFor(() =>
      expect(picked.mock.calls[0]?.[0].map((file) => [file.name, file.type, file.size])).toEqual([
        ["Foto.JPG", "image/jpeg", 4],
        ["notas.txt", "text/plain", 5],
      ]),
    );
  });

  it("does nothing when the dialog is cancelled and sends no filter for an empty accept", async () => {
    const { shell } = shellWithFiles();
    shell.answer("plugin:dialog|open", null);
    const picked = await pickInShell(shell, "");
    expect(shell.callsOf("plugin:dialog|open")).toEqual([{ multiple: false }]);
    expect(picked).not.toHaveBeenCalled();
  });

  it("shows an error for a file it cannot read", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const failure = vi.spyOn(toast, "error").mockReturnValue(1);
    const { shell } = shellWithFiles();
    shell.answer("plugin:dialog|open", "/mnt/pendrive/contrato.pdf");
    shell.answer("plugin:fs|read_file", () => {
      throw "forbidden path: /mnt/pendrive/contrato.pdf is outside the file-access scope, the home directory";
    });
    const picked = await pickInShell(shell, ".pdf");
    await vi.waitFor(() => expect(failure).toHaveBeenCalledWith("Não foi possível ler o arquivo contrato.pdf"));
    expect(picked).not.toHaveBeenCalled();
  });

  describe("in a browser", () => {
    afterEach(() => document.body.replaceChildren());

    it("clicks the hidden input and hands over its files once", () => {
      const input = document.body.appendChild(document.createElement("input"));
      input.type = "file";
      const clicked = vi.spyOn(input, "click").mockImplementation(() => undefined);
      const picked = vi.fn();
      const picker = pickFiles("image/*", picked, { inputRef: { current: input } });
      picker.trigger();
      expect(clicked).toHaveBeenCalledOnce();

      const file = new File(["x"], "x.png", { type: "image/png" });
      const target = { files: [file], value: "C:\\fakepath\\x.png" };
      picker.onInputChange({ target } as unknown as React.ChangeEvent<HTMLInputElement>);
      expect(picked).toHaveBeenCalledWith([file]);
      expect(target.value).toBe("");
      picker.onInputChange({ target: { files: [], value: "" } } as unknown as React.ChangeEvent<HTMLInputElement>);
      expect(picked).toHaveBeenCalledOnce();
    });
  });
});
