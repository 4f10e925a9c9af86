import { screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { expect, it } from "vitest";
import { renderKit } from "../testing/renderKit";
import { CurrencyInput } from "./CurrencyInput";

function Field({ currency }: { currency: string }) {
  const [amount, setAmount] = useState("0");
  return (
    <>
      <CurrencyInput value={amount} currency={currency} onChange={setAmount} aria-label="Valor" />
      <output>{amount}</output>
    </>
  );
}

const shown = () => (screen.getByRole("textbox", { name: "Valor" }) as HTMLInputElement).value.replace(/\s/g, " ");

it.each([
  ["BRL", "R$ 1,20"],
  ["JPY", "JP¥ 120"],
])("types %s amounts from the right and keeps minor units as the value", async (currency, text) => {
  renderKit(<Field currency={currency} />);
  await userEvent.type(screen.getByRole("textbox", { name: "Valor" }), "0120");
  expect(shown()).toBe(text);
  expect(screen.getByRole("status")).toHaveTextContent(/^120$/);
  await userEvent.type(screen.getByRole("textbox", { name: "Valor" }), "{Backspace}");
  expect(screen.getByRole("status")).toHaveTextContent(/^12$/);
});
