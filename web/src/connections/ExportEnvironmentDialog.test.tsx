import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { useEffect } from "react";
import { describe, expect, it, vi } from "vitest";
import { DialogProvider, useDialog } from "../core/DialogProvider";
import { toast } from "../kit/toast";
import { answerApi } from "../test/apiAnswers";
import { ExportEnvironmentDialog, exportEnvironmentDialog } from "./ExportEnvironmentDialog";

function OpenExport({ environmentId }: { environmentId: number }) {
  const { openDialog } = useDialog();
  useEffect(() => openDialog(exportEnvironmentDialog(environmentId)), [openDialog, environmentId]);
  return null;
}

function renderDialog(answer: () => Response) {
  const calls = answerApi({ "POST /spreadsheet/exports": answer });
  const queryClient = new QueryClient();
  queryClient.setQueryData(["spreadsheet-exports", 3], []);
  render(
    <QueryClientProvider client={queryClient}>
      <DialogProvider>
        <OpenExport environmentId={12} />
        <ExportEnvironmentDialog />
      </DialogProvider>
    </QueryClientProvider>,
  );
  fireEvent.click(screen.getByRole("button", { name: "export_csv" }));
  return { calls, queryClient };
}

describe("environment export dialog", () => {
  it("exports the environment as CSV with the basic and custom fields, refreshes the exports and closes", async () => {
    const success = vi.spyOn(toast, "success");
    const { calls, queryClient } = renderDialog(() => HttpResponse.json({ data: { id: 1 } }, { status: 201 }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(calls[0].body).toEqual({ environment_id: 12, format: "csv", fields: "basic_custom" });
    expect(success).toHaveBeenCalledWith("export_started_title", { description: "export_started_description" });
    expect(queryClient.getQueryState(["spreadsheet-exports", 3])?.isInvalidated).toBe(true);
  });

  it("stays open and shows the answer's message when the export is refused", async () => {
    const error = vi.spyOn(toast, "error");
    renderDialog(() => HttpResponse.json({ message: "Sem permissão." }, { status: 403 }));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Sem permissão."));
    expect(screen.getByRole("dialog")).toBeTruthy();
  });
});
