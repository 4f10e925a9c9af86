// The four changes of a release and what their confirmation says.

import type { ReleaseChange } from "./releasesApi";

export type ReleaseAction = "publish" | "publish-critical" | "mark-critical" | "unmark-critical";

const IRREVERSIBLE =
  "Esta ação é irreversível (pode arquivar depois, mas clientes que já atualizaram permanecem na versão).";
const CRITICAL =
  "Esta é uma atualização CRÍTICA: assim que detectada, ela é baixada e instalada automaticamente em todos os clientes, que reiniciam sozinhos sem pedir confirmação — mesmo com o app aberto. Use só para correções urgentes.";
const PUBLISH =
  "Ao publicar, esta versão fica disponível pra todos os clientes instalados. Eles serão notificados na próxima checagem e podem escolher quando atualizar.";
const UNMARK =
  "A partir de agora, clientes que ainda não atualizaram voltam a receber esta versão como uma atualização normal (com confirmação, sem reinício forçado).";

export interface Confirmation {
  title: string;
  text: string;
  confirm: string;
  destructive: boolean;
}

export function confirmationOf(action: ReleaseAction, version: string): Confirmation {
  switch (action) {
    case "publish":
      return { title: `Publicar versão ${version}?`, text: `${PUBLISH} ${IRREVERSIBLE}`, confirm: "Confirmar e publicar", destructive: false };
    case "publish-critical":
      return { title: `Publicar versão ${version} como crítica?`, text: `${CRITICAL} ${IRREVERSIBLE}`, confirm: "Confirmar e publicar crítica", destructive: true };
    case "mark-critical":
      return { title: `Marcar versão ${version} como crítica?`, text: CRITICAL, confirm: "Confirmar e marcar crítica", destructive: true };
    case "unmark-critical":
      return { title: `Remover crítica da versão ${version}?`, text: UNMARK, confirm: "Confirmar e remover", destructive: false };
  }
}

export function changeOf(action: ReleaseAction): ReleaseChange {
  switch (action) {
    case "publish":
      return { status: "published" };
    case "publish-critical":
      return { status: "published", is_critical: true };
    case "mark-critical":
      return { is_critical: true };
    case "unmark-critical":
      return { is_critical: false };
  }
}
