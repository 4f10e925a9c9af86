import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { describe, expect, it, vi } from "vitest";
import { ACME, enterpriseValue } from "../../chat/testing";
import { EnterpriseContext } from "../../core/enterprise/enterpriseContext";
import type { ChannelHandlers } from "../../core/realtime/channelHooks";
import { useEnterpriseChannel } from "../../core/realtime/realtimeClient";
import { toast } from "../../kit/toast";
import { testTranslations } from "../../kit/testing/renderKit";
import { useSpreadsheetToasts } from "./spreadsheetToasts";

vi.mock("../../core/realtime/realtimeClient", () => ({ useEnterpriseChannel: vi.fn() }));

function bind() {
  const queryClient = new QueryClient();
  const invalidated = vi.spyOn(queryClient, "invalidateQueries");
  const wrapper = ({ children }: { children: ReactNode }) => (
    <I18nextProvider i18n={testTranslations()}>
      <QueryClientProvider client={queryClient}>
        <EnterpriseContext.Provider value={enterpriseValue(ACME)}>{children}</EnterpriseContext.Provider>
      </QueryClientProvider>
    </I18nextProvider>
  );
  renderHook(() => useSpreadsheetToasts(), { wrapper });
  const [enterpriseId, handlers] = vi.mocked(useEnterpriseChannel).mock.calls.at(-1) as [unknown, ChannelHandlers];
  return { enterpriseId, handlers, invalidated };
}

const HINT = "Tente novamente em alguns instantes.";

describe("the spreadsheet job toasts", () => {
  it.each<[string, string, object, string | null, [string, object?] | null, boolean]>([
    ["an import done", "spreadsheet.import.updated", { status: "done", filename: "leads.xlsx" }, "success", ["Importação concluída: leads.xlsx"], true],
    ["an import done, sent with a dot", ".spreadsheet.import.updated", { status: "done", filename: "leads.xlsx" }, "success", ["Importação concluída: leads.xlsx"], true],
    ["an import without a file name", "spreadsheet.import.updated", { status: "done" }, "success", ["Importação concluída: "], true],
    ["a failed import", "spreadsheet.import.updated", { status: "failed", filename: "a.csv", error_message: "Coluna inválida" }, "error", ["Falha na importação: a.csv", { description: "Coluna inválida" }], false],
    ["a failed import without a message", "spreadsheet.import.updated", { status: "failed", filename: "a.csv" }, "error", ["Falha na importação: a.csv", { description: HINT }], false],
    ["an export done", "spreadsheet.export.updated", { status: "done", filename: "v.csv" }, "success", ["Exportação concluída: v.csv"], false],
    ["a failed export", "spreadsheet.export.updated", { status: "failed", filename: "v.csv", error_message: "x" }, "error", ["Falha na exportação: v.csv", { description: HINT }], false],
    ["an import still running", "spreadsheet.import.updated", { status: "processing", filename: "a.csv" }, null, null, false],
  ])("%s", (_case, name, data, kind, shown, refreshesFolders) => {
    const success = vi.spyOn(toast, "success");
    const error = vi.spyOn(toast, "error");
    const { enterpriseId, handlers, invalidated } = bind();
    expect(enterpriseId).toBe(ACME.id);
    handlers[name]?.(data);
    expect(success.mock.calls).toEqual(kind === "success" ? [shown] : []);
    expect(error.mock.calls).toEqual(kind === "error" ? [shown] : []);
    expect(invalidated.mock.calls).toEqual(refreshesFolders ? [[{ queryKey: ["folders"] }]] : []);
  });
});
