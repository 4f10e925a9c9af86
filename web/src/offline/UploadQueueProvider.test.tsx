import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { describe, expect, it, vi } from "vitest";
import { answerApi } from "../test/apiAnswers";
import { UploadQueueProvider, useUploadQueue, type UploadQueueState } from "./UploadQueueProvider";
import { TaskControls, UploadsPage, uploadStatusLine } from "./uploads/UploadsPage";
import { loadUploadTasks } from "./uploads/uploadRecords";
import type { UploadTask } from "./uploads/uploadTask";

const auth = vi.hoisted(() => ({ user: { id: 1 } as { id: number } | null }));
vi.mock("../core/session/AuthProvider", () => ({ useAuth: () => auth }));

const CARD = "5f6e7d8c-9b0a-4c1d-8e2f-3a4b5c6d7e8f";
let queue: UploadQueueState;

function Grab({ into }: { into: (state: UploadQueueState) => void }) {
  into(useUploadQueue());
  return null;
}

const keep = (state: UploadQueueState) => {
  queue = state;
};

const page = () => (
  <UploadQueueProvider>
    <Grab into={keep} />
    <UploadsPage />
  </UploadQueueProvider>
);

describe("upload queue provider and uploads page", () => {
  it("refuses to be used outside its provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<Grab into={keep} />)).toThrow("useUploadQueue precisa estar dentro de UploadQueueProvider");
  });

  it("lists a task while it runs and once it is done, and clears the finished ones", async () => {
    auth.user = { id: 1 };
    answerApi({ [`POST /cards/${CARD}/annexes`]: () => HttpResponse.json({ data: { uuid: "a-1" } }) });
    render(page());
    expect(screen.getByText("Nenhum upload em andamento")).toBeInTheDocument();
    act(() => void queue.enqueue(new File(["12345"], "planilha.xlsx"), { kind: "card-annex", cardUuid: CARD }));
    expect(await screen.findByText("Finalizados (1)")).toBeInTheDocument();
    expect(screen.getByText("Concluído · 5 B")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Limpar concluídos" }));
    expect(screen.getByText("Nenhum upload em andamento")).toBeInTheDocument();
  });

  it("forgets the tasks when the account signs out", async () => {
    auth.user = { id: 1 };
    answerApi({ [`POST /cards/${CARD}/annexes`]: () => new Promise<Response>(() => undefined) });
    const view = render(page());
    act(() => void queue.enqueue(new File(["12345"], "planilha.xlsx"), { kind: "card-annex", cardUuid: CARD }));
    expect(await screen.findByText("Em andamento (1)")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Cancelar" })).toBeInTheDocument();
    auth.user = null;
    view.rerender(page());
    expect(await screen.findByText("Nenhum upload em andamento")).toBeInTheDocument();
    expect(queue.tasks).toEqual([]);
  });

  it("keeps sending a file once when the provider is unmounted and mounted again, as a splash above it does", async () => {
    auth.user = { id: 2 };
    let release: () => void = () => undefined;
    let posts = 0;
    answerApi({
      [`POST /cards/${CARD}/annexes`]: async () => {
        posts += 1;
        await new Promise<void>((resolve) => (release = resolve));
        return HttpResponse.json({ data: { uuid: "a-2" } });
      },
    });
    const first = render(page());
    act(() => void queue.enqueue(new File(["12345"], "planilha.xlsx"), { kind: "card-annex", cardUuid: CARD }));
    await waitFor(() => expect(posts).toBe(1));
    // the task's record is stored, where a queue of the new mount would find it
    await waitFor(async () => expect((await loadUploadTasks()).map(({ task }) => task.fileName)).toEqual(["planilha.xlsx"]));
    first.unmount();
    render(page());
    expect(screen.getByText("Em andamento (1)")).toBeInTheDocument();
    release();
    expect(await screen.findByText("Concluído · 5 B")).toBeInTheDocument();
    expect(posts).toBe(1);
  });

  it.each([
    [{ status: "uploading" }, ["Cancelar"]],
    [{ status: "uploading", multipart: { completable: true } }, ["Pausar", "Cancelar"]],
    [{ status: "pausing" }, ["Terminando as partes em andamento…", "Cancelar"]],
    [{ status: "paused", multipart: { completable: true } }, ["Retomar de onde parou", "Cancelar"]],
    [{ status: "paused" }, ["Retomar (recomeça do início)", "Cancelar"]],
    [{ status: "error", multipart: { completable: true } }, ["Continuar de onde parou", "Remover da lista"]],
    [{ status: "interrupted" }, ["Enviar novamente", "Remover da lista"]],
    [{ status: "interrupted", resumable: false }, ["Remover da lista"]],
    [{ status: "finalizing" }, []],
    [{ status: "done" }, ["Remover da lista"]],
  ] as const)("offers the controls of %j", (fields, titles) => {
    const task = { id: "t", fileName: "a.mp4", size: 10, mimeType: "", progress: 0, createdAt: 0, target: { kind: "card-annex", cardUuid: CARD }, resumable: true, ...fields } as UploadTask;
    const state = { tasks: [task], activeTasks: [task] } as unknown as UploadQueueState;
    render(<TaskControls task={task} queue={state} />);
    expect(screen.queryAllByRole("button").map((button) => button.getAttribute("title"))).toEqual(titles);
  });

  it.each([
    [{ status: "uploading" }, "Enviando · 2.0 MB"],
    [{ status: "finalizing" }, "Finalizando — o servidor ainda está gravando"],
    [{ status: "pausing" }, "Terminando as partes em andamento…"],
    [{ status: "done" }, "Concluído · 2.0 MB"],
    [{ status: "interrupted", error: "Falha no upload." }, "Falha no upload."],
  ] as const)("tells %j as %s", (fields, line) => {
    const task = { id: "t", fileName: "a.mp4", size: 2 * 1024 * 1024, mimeType: "", progress: 0, createdAt: 0, target: { kind: "card-annex", cardUuid: CARD }, resumable: true, ...fields } as UploadTask;
    expect(uploadStatusLine(task)).toBe(line);
  });
});
