import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { useUploadQueue, type UploadQueueState } from "../../offline/UploadQueueProvider";
import type { UploadStatus, UploadTask } from "../../offline/uploadTasks";
import { UploadsCard } from "./UploadsCard";
import { uploadControls, uploadProgress } from "./uploadRows";

vi.mock("../../offline/UploadQueueProvider", () => ({ useUploadQueue: vi.fn() }));

const completable = { multipart: { completable: true } as UploadTask["multipart"] };

function task(id: string, status: UploadStatus, more: Partial<UploadTask> = {}): UploadTask {
  return {
    id,
    fileName: `${id}.mp4`,
    size: 2_097_152,
    mimeType: "video/mp4",
    progress: 40,
    status,
    createdAt: 0,
    target: { kind: "card-annex", cardUuid: "c" },
    resumable: true,
    ...more,
  };
}

function showCard(tasks: UploadTask[]) {
  const queue = { activeTasks: tasks, tasks, retry: vi.fn(), pause: vi.fn(), resume: vi.fn(), cancel: vi.fn(), dismiss: vi.fn() };
  vi.mocked(useUploadQueue).mockReturnValue(queue as unknown as UploadQueueState);
  render(
    <MemoryRouter>
      <UploadsCard enterpriseUuid="U" />
    </MemoryRouter>,
  );
  return queue;
}

const rowNames = () => screen.getAllByRole("listitem").map((row) => row.querySelector("span[title]")?.textContent);

describe("the uploads card", () => {
  it.each([
    [4, null],
    [5, "+1 outro envio"],
    [6, "+2 outros envios"],
    [7, "+3 outros envios"],
  ])("with %i uploads shows four rows and %s", (count, more) => {
    showCard(Array.from({ length: count }, (_, index) => task(`f${index}`, "queued")));
    expect(screen.getByText(`Enviando (${count})`)).toBeInTheDocument();
    expect(screen.getAllByRole("listitem")).toHaveLength(4);
    expect(screen.getByRole("link", { name: "Ver todos" })).toHaveAttribute("href", "/c/U/uploads");
    if (more) expect(screen.getByRole("link", { name: more })).toHaveAttribute("href", "/c/U/uploads");
    else expect(screen.getAllByRole("link")).toHaveLength(1);
  });

  it("orders the rows by status, oldest first within one, and runs the row's controls", async () => {
    const queue = showCard([task("q", "queued"), task("e", "error"), task("p", "paused"), task("u", "uploading"), task("i", "interrupted")]);
    expect(rowNames()).toEqual(["u.mp4", "p.mp4", "e.mp4", "i.mp4"]);
    const failed = within(screen.getAllByRole("listitem")[2]);
    expect(failed.getByLabelText("Falha")).toBeInTheDocument();
    await userEvent.click(failed.getByRole("button", { name: "Enviar e.mp4 novamente" }));
    expect(queue.retry).toHaveBeenCalledWith("e");
    await userEvent.click(screen.getByRole("button", { name: "Retomar envio de p.mp4" }));
    expect(queue.resume).toHaveBeenCalledWith("p");
    await userEvent.click(screen.getByRole("button", { name: "Cancelar envio de u.mp4" }));
    expect(queue.cancel).toHaveBeenCalledWith("u");
  });

  it("is not shown without active uploads", () => {
    showCard([]);
    expect(screen.queryByRole("list")).not.toBeInTheDocument();
  });
});

describe("an upload row's controls", () => {
  const short = (one: UploadTask) => uploadControls(one).map(({ action, label, title, disabled }) => `${action}|${label}|${title}${disabled ? "|disabled" : ""}`);

  it.each<[string, UploadTask, string[]]>([
    ["queued", task("a", "queued"), ["cancel|Cancelar envio de a.mp4|Cancelar"]],
    ["queued, resumable from parts", task("a", "queued", completable), ["pause|Pausar envio de a.mp4|Pausar", "cancel|Cancelar envio de a.mp4|Cancelar"]],
    ["uploading", task("a", "uploading"), ["cancel|Cancelar envio de a.mp4|Cancelar"]],
    ["uploading, resumable from parts", task("a", "uploading", completable), ["pause|Pausar envio de a.mp4|Pausar", "cancel|Cancelar envio de a.mp4|Cancelar"]],
    ["pausing", task("a", "pausing"), ["pause|Pausar envio de a.mp4|Terminando as partes em andamento…|disabled", "dismiss|Remover a.mp4 da lista|Remover da lista"]],
    ["paused", task("a", "paused"), ["resume|Retomar envio de a.mp4|Retomar (recomeça do início)", "cancel|Cancelar envio de a.mp4|Cancelar"]],
    ["paused, resumable from parts", task("a", "paused", completable), ["resume|Retomar envio de a.mp4|Retomar de onde parou", "cancel|Cancelar envio de a.mp4|Cancelar"]],
    ["finalizing", task("a", "finalizing"), ["dismiss|Remover a.mp4 da lista|Remover da lista|disabled"]],
    ["error", task("a", "error"), ["retry|Enviar a.mp4 novamente|Enviar novamente (recomeça do início)", "dismiss|Remover a.mp4 da lista|Remover da lista"]],
    ["interrupted, resumable from parts", task("a", "interrupted", completable), ["retry|Enviar a.mp4 novamente|Continuar de onde parou", "dismiss|Remover a.mp4 da lista|Remover da lista"]],
    ["error, bytes not kept", task("a", "error", { resumable: false }), ["dismiss|Remover a.mp4 da lista|Remover da lista"]],
  ])("%s", (_case, one, expected) => {
    expect(short(one)).toEqual(expected);
  });

  it.each<[string, UploadTask, ReturnType<typeof uploadProgress>]>([
    ["finalizing", task("a", "finalizing"), { bar: "running", text: "Finalizando…" }],
    ["uploading", task("a", "uploading", { progress: 39.6 }), { bar: 40, text: "40%" }],
    ["restarted", task("a", "uploading", { restarted: true }), { bar: 40, text: "Reenviando · 40%", title: "O envio recomeçou do início" }],
    ["paused", task("a", "paused"), { bar: 40, text: "Pausado · 40%" }],
    ["pausing", task("a", "pausing"), { bar: 40, text: "Pausando…" }],
    ["queued", task("a", "queued"), { bar: null, text: "Na fila · 2.0 MB" }],
    ["failed with an error", task("a", "error", { error: "Sem conexão" }), { bar: null, text: "Sem conexão · 2.0 MB" }],
    ["interrupted", task("a", "interrupted"), { bar: null, text: "Interrompido · 2.0 MB" }],
  ])("progress while %s", (_case, one, expected) => {
    expect(uploadProgress(one)).toEqual(expected);
  });
});
