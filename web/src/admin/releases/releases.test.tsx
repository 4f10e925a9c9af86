import { QueryClientProvider } from "@tanstack/react-query";
import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { I18nextProvider } from "react-i18next";
import { describe, expect, it, vi } from "vitest";
import { readLatestReleases } from "../../core/latestReleases";
import { testTranslations } from "../../kit/testing/renderKit";
import { answerApi, type AnswerTable } from "../../test/apiAnswers";
import { LATEST_RELEASES_ANSWER } from "../../test/latestReleases";
import { newQueryClient, storeStaffSession } from "../testing";
import { openWebAddress } from "../shared/webAddress";
import { AdminReleasesPage } from "./AdminReleasesPage";
import { compareVersions, highestPublishedVersion, isPublishable, pageCount, sortReleases, type DesktopRelease } from "./releases";

const asset = (id: number, target = "linux-x86_64") => ({ id, target, kind: "installer", installer_url: `https://downloads.oxel.test/${id}`, file_size: 52_428_800 });

function release(id: number, version: string, status: DesktopRelease["status"] = "published", assets = [asset(id * 10)]): DesktopRelease {
  return {
    id,
    version,
    status,
    is_critical: false,
    rollout_percent: 100,
    created_at: "2026-03-01T10:00:00.000Z",
    published_at: status === "draft" ? null : "2026-03-02T10:00:00.000Z",
    assets,
  };
}

describe("version order and the publishable rule", () => {
  it.each([
    ["1.0.50", "1.0.9", 1],
    ["1.0.50", "1.0.51", -1],
    ["1.2", "1.2.0", 0],
    ["1.x.3", "1.0.3", 0],
    ["2", "1.99.99", 1],
  ])("%s against %s is %i", (left, right, order) => {
    expect(compareVersions(left, right)).toBe(order);
  });

  it("orders by version, highest first, and equal versions by id, highest first", () => {
    const sorted = sortReleases([release(1, "1.2.0"), release(2, "1.10"), release(3, "1.2"), release(4, "1.9.9")]);
    expect(sorted.map((entry) => [entry.id, entry.version])).toEqual([
      [2, "1.10"],
      [4, "1.9.9"],
      [3, "1.2"],
      [1, "1.2.0"],
    ]);
  });

  it.each([
    ["a draft above the highest published", release(2, "1.0.51", "draft"), "1.0.50", true],
    ["a draft below it, 9 < 50", release(2, "1.0.9", "draft"), "1.0.50", false],
    ["a draft of the same version", release(2, "1.0.50.0", "draft"), "1.0.50", false],
    ["a draft without assets", release(2, "9.0.0", "draft", []), "1.0.50", false],
    ["any draft with assets when none is published", release(2, "0.0.1", "draft"), null, true],
    ["a published release", release(2, "2.0.0"), "1.0.50", false],
  ])("%s: %s", (_case, entry, highest, publishable) => {
    expect(isPublishable(entry, highest)).toBe(publishable);
  });

  it("takes the highest published version from the list and the latest releases both", () => {
    const list = [release(1, "1.0.40"), release(2, "1.0.45", "draft")];
    expect(highestPublishedVersion(list, undefined)).toBe("1.0.40");
    // The list was cut before 1.0.51: the latest releases still know it.
    expect(highestPublishedVersion(list, readLatestReleases(LATEST_RELEASES_ANSWER))).toBe("1.0.51");
    expect(highestPublishedVersion([], {})).toBeNull();
  });

  it.each([
    [0, 1],
    [15, 1],
    [16, 2],
    [31, 3],
  ])("%i releases make %i pages", (count, pages) => {
    expect(pageCount(count)).toBe(pages);
  });
});

function renderReleases(releases: DesktopRelease[], overrides: AnswerTable = {}) {
  storeStaffSession();
  const calls = answerApi({
    "GET /admin/releases": () => HttpResponse.json({ data: releases, current_page: 1, last_page: 1, total: releases.length }),
    "GET /releases/latest": () => HttpResponse.json(LATEST_RELEASES_ANSWER),
    ...overrides,
  });
  render(
    <QueryClientProvider client={newQueryClient()}>
      <I18nextProvider i18n={testTranslations()}>
        <AdminReleasesPage />
      </I18nextProvider>
    </QueryClientProvider>,
  );
  return calls;
}

const table = () => screen.findByRole("table");
const rowOf = async (version: string) => within(await table()).getByRole("cell", { name: version }).closest("tr") as HTMLElement;

describe("the releases page", () => {
  it("shows the platform cards from the latest releases, through the console's client", async () => {
    const calls = renderReleases([]);
    const windows = await screen.findByRole("region", { name: "Windows (x86_64)" });
    expect(await within(windows).findByText("1.0.51")).toBeInTheDocument();
    expect(within(windows).getByText("Crítica")).toBeInTheDocument();
    expect(within(windows).getByText("1200 downloads")).toBeInTheDocument();
    expect(within(screen.getByRole("region", { name: "Linux (x86_64)" })).queryByText("Crítica")).toBeNull();
    expect(within(screen.getByRole("region", { name: "macOS (Intel)" })).getByText("Sem versão publicada")).toBeInTheDocument();
    expect(await screen.findByText("Nenhuma release ainda.")).toBeInTheDocument();
    const latestCall = calls.find((call) => call.path === "/releases/latest");
    expect(latestCall?.headers.get("authorization")).toMatch(/^Bearer /);
    expect(calls.find((call) => call.path === "/admin/releases")?.query).toEqual({ per_page: "500" });
  });

  it("pages 31 releases 15 at a time, highest version first", async () => {
    const releases = Array.from({ length: 31 }, (_, index) => release(index + 1, `1.0.${index + 1}`));
    renderReleases(releases);
    const versionsShown = async () =>
      [...(await table()).querySelectorAll("tbody tr")].map((row) => row.querySelector("td")?.textContent);
    expect(await screen.findByText("Página 1 de 3")).toBeInTheDocument();
    const firstPage = await versionsShown();
    expect([firstPage.length, firstPage[0]]).toEqual([15, "1.0.31"]);
    expect(screen.getByText(/^31 releases/)).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Próxima" }));
    fireEvent.click(screen.getByRole("button", { name: "Próxima" }));
    expect(screen.getByText("Página 3 de 3")).toBeInTheDocument();
    expect(await versionsShown()).toEqual(["1.0.1"]);
    expect(screen.getByRole("button", { name: "Próxima" })).toBeDisabled();
  });

  it("offers publishing only to a publishable draft, and marking critical to the others", async () => {
    renderReleases([release(1, "1.0.50"), release(2, "1.0.9", "draft"), release(3, "1.0.52", "draft", []), release(4, "1.0.53", "draft")]);
    const buttonsOf = async (version: string) => within(await rowOf(version)).getAllByRole("button").map((button) => button.textContent);
    expect(await buttonsOf("1.0.53")).toEqual(["Download", "Publicar"]);
    expect(await buttonsOf("1.0.52")).toEqual(["Download"]);
    // 1.0.51 is published per the latest releases, though not in the list.
    expect(await buttonsOf("1.0.9")).toEqual(["Download"]);
    expect(await buttonsOf("1.0.50")).toEqual(["Download", "Marcar crítica"]);
  });

  it("confirms a publish as critical: both buttons off while it runs, closed once done", async () => {
    let finish: () => void = () => undefined;
    const calls = renderReleases([release(4, "1.0.53", "draft")], {
      "PATCH /admin/releases/4": () => new Promise<Response>((resolve) => (finish = () => resolve(HttpResponse.json({ data: {} })))),
    });
    await userEvent.click(within(await rowOf("1.0.53")).getByRole("button", { name: "Publicar" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Publicar como crítica" }));
    const dialog = await screen.findByRole("alertdialog", { name: "Publicar versão 1.0.53 como crítica?" });
    expect(dialog).toHaveTextContent(/atualização CRÍTICA.*Esta ação é irreversível/);
    await userEvent.click(within(dialog).getByRole("button", { name: "Confirmar e publicar crítica" }));
    await waitFor(() => expect(within(dialog).getByRole("button", { name: "Cancelar" })).toBeDisabled());
    expect(within(dialog).getByRole("button", { name: "Confirmar e publicar crítica" })).toBeDisabled();
    expect(calls.find((call) => call.method === "PATCH")?.body).toEqual({ status: "published", is_critical: true });
    const listsBefore = calls.filter((call) => call.path === "/admin/releases").length;
    finish();
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
    await waitFor(() => expect(calls.filter((call) => call.path === "/admin/releases").length).toBeGreaterThan(listsBefore));
  });

  it("keeps the dialog open on a failed change, with the server's message and the buttons on again", async () => {
    renderReleases([release(1, "1.0.50")], {
      "PATCH /admin/releases/1": () => HttpResponse.json({ message: "Versão bloqueada." }, { status: 422 }),
    });
    await userEvent.click(within(await rowOf("1.0.50")).getByRole("button", { name: "Marcar crítica" }));
    const dialog = await screen.findByRole("alertdialog", { name: "Marcar versão 1.0.50 como crítica?" });
    await userEvent.click(within(dialog).getByRole("button", { name: "Confirmar e marcar crítica" }));
    expect(await within(dialog).findByRole("alert")).toHaveTextContent("Versão bloqueada.");
    expect(within(dialog).getByRole("button", { name: "Confirmar e marcar crítica" })).toBeEnabled();
    await userEvent.click(within(dialog).getByRole("button", { name: "Cancelar" }));
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
  });

  it("shows the failure with a retry", async () => {
    renderReleases([], { "GET /admin/releases": () => HttpResponse.json({ message: "down" }, { status: 500 }) });
    expect(await screen.findByText("Falha ao carregar releases.")).toBeInTheDocument();
  });
});

describe("download addresses", () => {
  it("opens http and https in a new window without opener, and nothing else", () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    for (const address of ["javascript:alert(1)", "file:///etc/passwd", "not an address", null]) openWebAddress(address);
    expect(open).not.toHaveBeenCalled();
    openWebAddress("https://downloads.oxel.test/1");
    expect(open).toHaveBeenCalledWith("https://downloads.oxel.test/1", "_blank", "noopener,noreferrer");
  });
});
