import { act, render, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { toast, Toaster } from "./toast";

afterEach(() => act(() => toast.dismiss()));

it("replaces a visible toast that has the same id instead of stacking a second one", async () => {
  render(<Toaster />);
  act(() => {
    toast.loading("Salvando...", { id: "save" });
  });
  await screen.findByText("Salvando...");

  act(() => {
    toast.success("Salvo", { id: "save" });
  });
  await screen.findByText("Salvo");
  expect(screen.queryByText("Salvando...")).not.toBeInTheDocument();
  expect(document.querySelectorAll("[data-sonner-toast]")).toHaveLength(1);

  act(() => {
    toast.error("Outro erro");
  });
  await screen.findByText("Outro erro");
  expect(document.querySelectorAll("[data-sonner-toast]")).toHaveLength(2);
});

it("marks each kind with its icon", async () => {
  render(<Toaster />);
  act(() => {
    toast.loading("Carregando", { id: "l" });
  });
  const loading = await screen.findByText("Carregando");
  expect(loading.closest("[data-sonner-toast]")?.querySelector("[role='status'][aria-label='Loading']")).not.toBeNull();
});
