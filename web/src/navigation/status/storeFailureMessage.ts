// What the user is told when the device's local database fails: why, and what was not kept.

import type { StoreFailure, StoreFailureKind } from "../../offline/storeFailures";

export const STORE_FAILURE_TITLE = "Não foi possível guardar os dados neste dispositivo";

const WHY: Readonly<Record<StoreFailureKind, string>> = {
  full: "O armazenamento do dispositivo está cheio.",
  refused: "O navegador não permite usar o armazenamento local.",
  failed: "O armazenamento local apresentou um erro.",
};

/** By the start of the operation's name; the first match counts. */
const WHAT: readonly (readonly [string, string])[] = [
  ["enqueueAction", "Alterações feitas sem conexão podem se perder se a página for fechada."],
  ["queuedWrite", "Alterações feitas sem conexão podem se perder se a página for fechada."],
  ["updateAction", "Alterações feitas sem conexão podem se perder se a página for fechada."],
  ["mirrorRows", "Os dados mais recentes não ficaram disponíveis para uso offline."],
  ["storeUploadTask", "Os envios em andamento não vão continuar depois de recarregar a página."],
  ["patchUploadTask", "Os envios em andamento não vão continuar depois de recarregar a página."],
];

const OTHERWISE = "Parte dos dados não ficou salva para uso offline.";

export function storeFailureMessage(failure: StoreFailure): string {
  const what = WHAT.find(([start]) => failure.operation.startsWith(start))?.[1] ?? OTHERWISE;
  return `${WHY[failure.kind]} ${what}`;
}
